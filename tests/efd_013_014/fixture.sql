-- March 2020 for layout 014: the EFD tests' month (tests/fixtures/marco.sql), whose company 603 (another
-- state registration: another establishment) the file leaves out.
-- The natures of the operations this month's tests use.
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('2556', 'Compra de material para uso ou consumo')
  ON CONFLICT (cfop) DO NOTHING;
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('5352', 'Prestação de serviço de transporte a estabelecimento industrial')
  ON CONFLICT (cfop) DO NOTHING;
-- the month's assessment as its documents give it, the establishment's (601 and 602): debits 32,40
-- (10,80 of the sale 501, 21,60 of 602's sale 500); credits 93,60 (60,00 + 18,00 of the NF-e taken,
-- 10,80 and 4,80 of the CT-e and CT-e OS), 61,20 carried over
UPDATE norva_fis.apuracao_icms SET valor_saida = 32.40, valor_entrada = 93.60, saldo_devedor = 0, imposto_recolher = 0,
  saldo_credor_transportar = 61.20 WHERE id_apuracao_icms = 9601;
