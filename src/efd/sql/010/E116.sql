-- ICMS to pay, FEEF (from 012 on), FUNDERSUL per due date (from 013 on) and, in 011, 012 and from
-- 3.0.3 on, the rate difference of the entries (special debits; none when the assessment's own item already
-- counts it among the ICMS due), in this order. Before 3.0.3 the funds take
-- every item of their origin, whatever its history (012 also the items without one). A last line
-- pays the typed debits outside the assessment that DEB_ESP carries (norva_fis.efd_deb_esp_extra).
WITH a AS (
  SELECT a.*, e.gerar_registro_c197, :AJUSTES_PELO_EFD_GIA = 1 v303, :DIFAL_C197_NO_DEB_ESP = 1 v219
    FROM norva_fis.apuracao_icms a JOIN norva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
   WHERE a.id_apuracao_icms = :id_apuracao_icms),
fundos AS (
  SELECT i.origem, i.data_vencimento, i.valor, coalesce(substr(trim(i.codigo_ajuste), 3, 2) = '00', false) c00
    FROM a JOIN norva_fis.apuracao_icms_item i ON i.id_apuracao_icms = a.id_apuracao_icms
    LEFT JOIN norva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
   WHERE i.origem IN ('F', 'U')
     -- 013 keeps the history row: E110 counts a fund item in DEB_ESP only by its history, and the Guia
     -- wants the E116 lines to add up to VL_ICMS_RECOLHER and DEB_ESP
     AND (h.efd_gia = 1 OR (NOT a.v303 AND (h.id_historico_icms IS NOT NULL OR :E116_FUNDOS_SEM_HISTORICO = 1)))),
difal AS (
  SELECT norva_fis.efd_diferencial_aliquota(a.id_apuracao_icms, 'C197', 'C100', true, a.v219) valor, a.data_final
    FROM a WHERE (a.v303 OR a.v219) AND a.gerar_registro_c197 = 1 AND NOT norva_fis.efd_difal_no_apurado(a.id_apuracao_icms)),
-- the FEEF of other debits (code 00) is inside the ICMS due: its line pays it, up to that due,
-- and the ICMS line the rest, so that the lines still add up to VL_ICMS_RECOLHER + DEB_ESP
feef AS (
  SELECT CASE WHEN :E116_FEEF = 1
              THEN least(coalesce(sum(f.valor) FILTER (WHERE f.c00), 0), greatest(coalesce(max(a.imposto_recolher), 0), 0))
              ELSE 0 END no_devido,
         coalesce(sum(f.valor) FILTER (WHERE NOT f.c00), 0) apartado
    FROM a LEFT JOIN fundos f ON f.origem = 'F'),
linhas AS (
  SELECT 1 ordem, o.codigo_obrigacao cod_or, a.imposto_recolher - x.no_devido vl_or, a.data_vencimento_recolher dt_vcto,
         a.codigo_receita_efd cod_rec, ' ' txt_compl
    FROM a CROSS JOIN feef x LEFT JOIN norva_fis.tabela_obrigacao_icms o ON o.id_tabela_obrigacao_icms = a.id_tabela_obrigacao_icms
   WHERE a.imposto_recolher - x.no_devido > 0
  UNION ALL
  SELECT 2, '090', x.no_devido + x.apartado, (date_trunc('month', a.data_final) + interval '1 month 4 days')::timestamp, '9800',
         'Fundo Estadual de Equilíbrio Fiscal de Mato Grosso - FEEF/MT'
    FROM a CROSS JOIN feef x
   WHERE :E116_FEEF = 1 AND x.no_devido + x.apartado > 0
  UNION ALL
  SELECT 3, '090', sum(f.valor), f.data_vencimento, '910', 'Recolhimento da contribuição destinada ao FUNDERSUL'
    FROM fundos f WHERE f.origem = 'U' AND :E116_FUNDERSUL = 1
   GROUP BY f.data_vencimento
  UNION ALL
  SELECT 4, '090', d.valor, (date_trunc('month', d.data_final) + interval '1 month 9 days')::timestamp, '11410', 'Diferencial de Aliquota'
    FROM difal d WHERE d.valor > 0
  UNION ALL
  SELECT 5, '090', norva_fis.efd_deb_esp_extra(a.id_apuracao_icms, :E110_DIFAL_DA_EMPRESA = 1), a.data_vencimento_recolher,
         a.codigo_receita_efd, 'Valores recolhidos ou a recolher extra-apuração'
    FROM a WHERE norva_fis.efd_deb_esp_extra(a.id_apuracao_icms, :E110_DIFAL_DA_EMPRESA = 1) > 0)
SELECT /*PRG# EFDE116*/ 'E116' reg, coalesce(l.cod_or, ' ') cod_or, trunc(l.vl_or, 2) vl_or, coalesce(to_char(l.dt_vcto, 'DDMMYYYY'), ' ') dt_vcto,
       coalesce(l.cod_rec, ' ') cod_rec, ' ' num_proc, ' ' ind_proc, ' ' proc, l.txt_compl,
       (SELECT to_char(data_final, 'MMYYYY') FROM a) mes_ref, '1' chave_pai
  FROM linhas l
 ORDER BY l.ordem, l.dt_vcto
