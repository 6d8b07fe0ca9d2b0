-- March 2020 for layout 014: the EFD tests' month (tests/fixtures/marco.sql), whose establishment 603
-- the layout leaves out.
-- The natures of the operations this month's tests use.
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('2556', 'Compra de material para uso ou consumo')
  ON CONFLICT (cfop) DO NOTHING;
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('5352', 'Prestação de serviço de transporte a estabelecimento industrial')
  ON CONFLICT (cfop) DO NOTHING;
-- the month's assessment as its documents give it: debits 10,80 (the sale 501); credits 93,60
-- (60,00 + 18,00 of the NF-e taken, 10,80 and 4,80 of the CT-e and CT-e OS), carried over
UPDATE norva_fis.apuracao_icms SET valor_saida = 10.80, valor_entrada = 93.60, saldo_devedor = 0, imposto_recolher = 0,
  saldo_credor_transportar = 82.80 WHERE id_apuracao_icms = 9601;
