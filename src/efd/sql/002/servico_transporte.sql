-- The period's transport documents without items: one service line each in the session's item
-- table, at the document's total with the tax of its ICMS lines (D100, D110, D190 and 0200), the
-- CST by the smallest tax treatment of those lines (1 taxed, 2 exempt, else other).
INSERT INTO efd_item (codigo_empresa, id_nota_fiscal, tipo_documento, modelo, serie, documento, chave_acesso, data_emissao,
       data_saida_entrada, cod_sit, ind_emit, registro_efd, modalidade_frete, valor_total_nota, id_entidade, numero_item,
       descricao_material, unidade, unidade_documento, quantidade, valor_item, valor_desconto, cfop, cst_icms, valor_contabil,
       base_calculo_icms, aliquota_icms, valor_icms, situacao_nfe, chave_nota, cod_mod, cod_item, data_periodo, data_periodo_maior)
SELECT n.codigo_empresa, n.id_nota_fiscal, n.tipo_documento, n.modelo, n.serie, n.documento, n.chave_acesso, n.data_emissao,
       n.data_saida_entrada, n.cod_sit, n.ind_emit, n.registro_efd, n.modalidade_frete, n.valor_total, n.id_entidade, 1,
       'SERVICO TRANSPORTE', 'UN', 'UN', 1, n.valor_total, 0, coalesce(te.cfop, n.cfop),
       CASE coalesce(ts.tributacao, te.tributacao) WHEN 1 THEN '000' WHEN 2 THEN '040' ELSE '090' END,
       n.valor_total, coalesce(ts.base, te.base, 0),
       CASE WHEN coalesce(ts.base, te.base, 0) > 0 THEN trunc(coalesce(ts.imposto, te.imposto) * 100 / coalesce(ts.base, te.base), 2) ELSE 0 END,
       coalesce(ts.imposto, te.imposto, 0), n.situacao_nfe, n.tipo_documento::text || lpad(n.id_nota_fiscal::text, 12, '0'), '55',
       'SERVICO TRANSPORTE', d.periodo, d.periodo
  FROM norva_nfe.nota_fiscal n
 CROSS JOIN LATERAL (SELECT CASE WHEN n.tipo_documento = 0 THEN greatest(n.data_saida_entrada, n.data_emissao)
                                 ELSE n.data_emissao END periodo) d
  LEFT JOIN LATERAL (SELECT sum(t.base_calculo) base, sum(t.imposto_debitado) imposto, min(t.codigo_tipo_tributacao) tributacao
                       FROM norva_mat.nota_saida s
                       JOIN norva_fis.tributacao_saida t ON t.sequencial_nota = s.sequencial_nota_saida AND t.tipo_imposto = 1
                      WHERE s.id_nota_fiscal = n.id_nota_fiscal) ts ON n.tipo_documento = 1
  LEFT JOIN LATERAL (SELECT sum(t.base_calculo) base, sum(t.imposto_creditado) imposto, min(t.codigo_tipo_tributacao) tributacao,
                            to_char(max(trunc(t.codigo_natureza_operacao)), 'FM0000') cfop
                       FROM norva_mat.nota_entrada e
                       JOIN norva_mat.tributacao_entrada t ON t.sequencial_nota_entrada = e.sequencial_nota_entrada AND t.codigo_tipo_imposto = 1
                      WHERE e.id_nota_fiscal = n.id_nota_fiscal) te ON n.tipo_documento = 0
 WHERE n.registro_efd = 'D100' AND n.cod_sit NOT IN ('04', '05')
   AND n.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
   AND d.periodo BETWEEN :data_inicial AND :data_final
   AND NOT EXISTS (SELECT 1 FROM norva_nfe.item_nota i WHERE i.id_nota_fiscal = n.id_nota_fiscal)
RETURNING id_nota_fiscal
