-- The indicators of block 1: exports, the municipalities' value added and the contingency forms
-- from the period's lines of 1100, 1400 and 1700; every other one "N".
SELECT /*PRG# EFD1010*/ '1010' reg, CAST(:ind_exp AS text) ind_exp, 'N' ind_ccrf, 'N' ind_comb, 'N' ind_usina, CAST(:ind_va AS text) ind_va,
       'N' ind_ee, 'N' ind_cart, CAST(:ind_form AS text) ind_form, 'N' ind_aer
