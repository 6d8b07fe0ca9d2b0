-- March of {ANO} for the layouts 017, 016 and 015: the EFD tests' month (tests/fixtures/marco.sql), the
-- sales of 602 and 603 exempt, 603's note with a key of 601's tax number.
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES
  ('2556', 'Compra de material para uso ou consumo'),
  ('5253', 'Venda de energia elétrica para estabelecimento comercial'), ('5303', 'Prestação de serviço de comunicação a estabelecimento comercial')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
UPDATE norva_nfe.item_nota SET cst_icms = '040', base_calculo_icms = 0, aliquota_icms = 0, valor_icms = 0 WHERE id_item_nota IN (6103, 6104);
UPDATE norva_nfe.nota_fiscal SET chave_acesso = pg_temp.chave_acesso('35{AA}031234567800019555002000000600100000600') WHERE id_nota_fiscal = 6003;
-- rate-difference adjustments on, the difference line of E116 off: written by 016 and 015 only
UPDATE norva_fis.empresa SET gerar_registro_c197 = 1, gera_registro_e116_difal = 0 WHERE codigo_empresa = 601;
-- the month's assessment as its documents give it (the sales of 602 and 603 exempt): debits 10,80 (the sale 501); credits 93,60 (60,00 + 18,00 of
-- the NF-e taken, 10,80 and 4,80 of the CT-e and CT-e OS), carried over
UPDATE norva_fis.apuracao_icms SET valor_saida = 10.80, valor_entrada = 93.60, saldo_devedor = 0, imposto_recolher = 0,
  saldo_credor_transportar = 82.80 WHERE id_apuracao_icms = 9601;
