-- A big month for the EFD benchmark, made the same way every time: :itens document items of
-- company 1 in October 2026, ten items a document, half entries and half exits.
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total)
SELECT 1000000 + d, 1, d % 2, '55', '7', (100000 + d)::text, lpad((d * 7919)::text, 44, '3'),
       TIMESTAMP '2026-10-01' + ((d % 30) || ' days')::interval, TIMESTAMP '2026-10-01' + ((d % 30) || ' days')::interval,
       8001 + d % 2, '00', d % 2, 0, 9, 10 * (10 + d % 90)
  FROM generate_series(1, :itens / 10) d;
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop,
  cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins)
SELECT 5000000 + i, 1000000 + (i - 1) / 10 + 1, (i - 1) % 10 + 1, 11 + i % 3, 1 + i % 7, 10 + (i % 90),
       CASE WHEN ((i - 1) / 10 + 1) % 2 = 0 THEN '1102' ELSE '5102' END, '000', 10 + (i % 90), 10 + (i % 90), 18,
       round((10 + (i % 90)) * 0.18, 2), '99', '01', 0.17, '01', 0.76
  FROM generate_series(1, :itens) i;
ANALYZE;
