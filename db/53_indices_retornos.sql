-- State returns' speed: indexes their record queries lean on.

-- The Sintegra reads the items flagged for each of its records (REGISTRO_50 = 1, ...): the few
-- flagged items of the month's notes are found by this index instead of every item of the
-- period's notes.
CREATE INDEX IF NOT EXISTS item_nota_sintegra ON norva_nfe.item_nota (id_nota_fiscal)
 WHERE registro_50 = 1 OR registro_51 = 1 OR registro_53 = 1 OR registro_54 = 1 OR registro_61 = 1
    OR registro_70 = 1 OR registro_71 = 1 OR registro_75 = 1 OR registro_76 = 1 OR registro_77 = 1
    OR registro_85 = 1 OR registro_86 = 1 OR registro_88 = 1 OR registro_88st = 1;
