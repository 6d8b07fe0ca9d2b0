-- Transport documents. A cancelled, denied or voided one takes the short shape: no participant,
-- dates or values. A CT-e (model 57) carries its key, its issuer's or ours; an own one cancelled or
-- denied from 2011 on too (004 writes a blank key for the other models). 004 also lists the CT-e
-- numbers voided in the period by every listed company. A CT-e OS (model 67) stops the run: these
-- layouts' D100 takes models 07 to 57 alone.
SELECT /*PRG# EFDD100*/ 'D100' reg, d.tipo_documento::text ind_oper,
       CASE WHEN d.tipo_documento = 1 THEN '0' WHEN :D100_IND_EMIT_DO_DOCUMENTO = 1 THEN coalesce(d.ind_emit, 1)::text ELSE '1' END ind_emit,
       CASE WHEN d.curto THEN '' ELSE coalesce(d.id_entidade::text, '') END cod_part,
       d.modelo cod_mod, d.cod_sit, substr(trim(d.serie), 1, 3) ser, '' sub, substr(d.documento, 1, 9) num_doc,
       coalesce(d.chv_cte, '') chv_cte,
       CASE WHEN d.curto THEN '' ELSE to_char(d.data_emissao, 'DDMMYYYY') END dt_doc,
       CASE WHEN d.curto THEN '' WHEN d.tipo_documento = 1 THEN to_char(d.data_saida_entrada, 'DDMMYYYY')
            ELSE to_char(greatest(d.data_saida_entrada, d.data_emissao), 'DDMMYYYY') END dt_a_p,
       CASE WHEN d.curto OR d.chv_cte IS NULL THEN '' ELSE '0' END tp_cte,
       '' chv_cte_ref,
       CASE WHEN d.curto THEN NULL ELSE trunc(coalesce(d.valor_total_nota, 0), 2) END vl_doc,
       CASE WHEN d.curto THEN NULL ELSE trunc(d.vl_desc, 2) END vl_desc,
       CASE WHEN d.curto THEN '' WHEN d.modalidade_frete = 0 THEN '1' WHEN d.modalidade_frete = 1 THEN '2'
            WHEN d.modalidade_frete = 2 THEN '0' ELSE '9' END ind_frt,
       CASE WHEN d.curto THEN NULL ELSE trunc(coalesce(d.valor_total_nota, 0), 2) END vl_serv,
       CASE WHEN d.curto THEN NULL ELSE trunc(d.base_icms, 2) END vl_bc_icms,
       CASE WHEN d.curto THEN NULL ELSE trunc(d.icms, 2) END vl_icms,
       CASE WHEN d.curto THEN NULL ELSE trunc(d.nt, 2) END vl_nt,
       '' cod_inf, '' cod_cta,
       (rpad(substr(d.documento, 1, 9), 9) || d.chave_nota) COLLATE "C" chave, d.id_nota_fiscal
  FROM (SELECT i.chave_nota, i.id_nota_fiscal, i.tipo_documento, i.ind_emit, i.id_entidade, i.cod_sit, i.serie, i.documento,
               i.data_emissao, i.data_saida_entrada, i.valor_total_nota, i.modalidade_frete,
               CASE WHEN trim(i.modelo) IN ('07', '08', '8B', '09', '10', '11', '26', '27', '57') THEN trim(i.modelo)
                    WHEN trim(i.modelo) = '67' AND :D100_SEM_MODELO_67 = 1
                    THEN norva_fis.efd_recusa('D100', 'o leiaute ' || CAST(:COD_VER AS text) || ' não tem o modelo 67 (CT-e OS)',
                                              i.documento || ' (série ' || trim(i.serie) || ')')
                    ELSE '08' END modelo,
               i.cod_sit IN ('02', '03', '04', '05') curto,
               CASE WHEN :D100_CHAVE_EM_BRANCO = 1 AND trim(i.modelo) <> '57' THEN ' '
                    WHEN trim(i.modelo) <> '57' THEN NULL
                    WHEN i.tipo_documento = 0 THEN nullif(trim(i.chave_acesso), '')
                    WHEN coalesce(i.situacao_nfe, 'A') NOT IN ('C', 'G') OR :data_inicial >= DATE '2011-01-01'
                    THEN coalesce(cte.chave_acesso, nullif(trim(i.chave_acesso), '')) END chv_cte,
               sum(coalesce(i.valor_desconto, 0)) vl_desc,
               sum(norva_fis.efd_base_transporte(i.cst_icms, i.base_calculo_icms)) base_icms,
               sum(coalesce(i.valor_icms, 0)) icms,
               -- entries: the bases of the entry note's ICMS lines of a treatment other than taxed (empty without one)
               CASE WHEN i.tipo_documento = 0
                    THEN (SELECT sum(t.base_calculo) FROM norva_mat.nota_entrada ne
                            JOIN norva_mat.tributacao_entrada t ON t.sequencial_nota_entrada = ne.sequencial_nota_entrada
                           WHERE ne.id_nota_fiscal = i.id_nota_fiscal AND t.codigo_tipo_imposto = 1 AND t.codigo_tipo_tributacao <> 1)
                    ELSE sum(coalesce(it.valor_icms_isentas, 0)) END nt
          FROM efd_item i
          LEFT JOIN norva_nfe.item_nota it ON it.id_item_nota = i.id_item_nota
          LEFT JOIN norva_fis.cte cte ON cte.id_nota_fiscal = i.id_nota_fiscal
         WHERE i.registro_efd = 'D100'
           AND i.codigo_empresa IN (SELECT numero FROM norva.clausula_in WHERE chave = 1)
           AND i.data_periodo_maior BETWEEN :data_inicial AND :data_final
         GROUP BY i.chave_nota, i.id_nota_fiscal, i.tipo_documento, i.ind_emit, i.id_entidade, i.modelo, i.cod_sit, i.serie,
                  i.documento, i.data_emissao, i.data_saida_entrada, i.valor_total_nota, i.modalidade_frete, i.situacao_nfe,
                  i.chave_acesso, cte.chave_acesso) d
 UNION ALL
SELECT 'D100', '1', '0', '', '57', '05', substr(trim(u.serie), 1, 3), '', substr(u.numero::text, 1, 9), '', '', '', '', '', NULL, NULL, '',
       NULL, NULL, NULL, NULL, '', '', rpad(substr(u.numero::text, 1, 9), 9) || 'I57' || u.serie, NULL
  FROM norva_mat_pkg_inutilizacao_cte.ppl_inutilizacao_cte(:data_inicial, :data_final) u
 WHERE :INUTILIZADOS_PRIMEIROS = 1 AND u.codigo_empresa IN (SELECT numero FROM norva.clausula_in WHERE chave = 1)
 ORDER BY chave
