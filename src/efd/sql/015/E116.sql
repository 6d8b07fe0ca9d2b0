-- ICMS to pay, FEEF, FUNDERSUL per due date and the rate difference, in this order, so that the
-- lines add up to VL_ICMS_RECOLHER + DEB_ESP of E110: the difference line pays what DEB_ESP
-- carries of it (norva_fis.efd_deb_esp_difal), also when the company's switch is off, and a last
-- line the typed debits outside the assessment DEB_ESP carries (norva_fis.efd_deb_esp_extra). Layouts
-- before 017 write the line whatever the switch; 015 writes fixed codes for the funds and the
-- difference.
WITH a AS (
  SELECT a.*, e.gera_registro_e116_difal, e.gerar_registro_c197, p.id_tabela_obrigacao_feef, p.codigo_receita_feef,
         p.id_tabela_obrigacao_fundersul, p.codigo_receita_fundersul, p.id_tabela_obrigacao_difal, p.codigo_receita_difal
    FROM norva_fis.apuracao_icms a
    JOIN norva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
    LEFT JOIN norva_fis.parametro_livros p ON p.codigo_empresa = a.codigo_empresa
   WHERE a.id_apuracao_icms = :id_apuracao_icms),
fundos AS (
  SELECT i.origem, i.data_vencimento, i.valor, coalesce(substr(trim(i.codigo_ajuste), 3, 2) = '00', false) c00
    FROM norva_fis.apuracao_icms_item i JOIN norva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
   WHERE i.id_apuracao_icms = :id_apuracao_icms AND i.origem IN ('F', 'U') AND h.efd_gia = 1),
-- the FEEF of other debits (code 00) is inside the ICMS due: its line pays it, up to that due,
-- and the ICMS line the rest, so that the lines still add up to VL_ICMS_RECOLHER + DEB_ESP
feef AS (
  SELECT least(coalesce(sum(f.valor) FILTER (WHERE f.c00), 0), greatest(coalesce(max(a.imposto_recolher), 0), 0)) no_devido,
         coalesce(sum(f.valor) FILTER (WHERE NOT f.c00), 0) apartado
    FROM a LEFT JOIN fundos f ON f.origem = 'F'),
linhas AS (
  SELECT 1 ordem, o.codigo_obrigacao cod_or, a.imposto_recolher - x.no_devido vl_or, a.data_vencimento_recolher dt_vcto,
         a.codigo_receita_efd cod_rec, ' ' txt_compl
    FROM a CROSS JOIN feef x LEFT JOIN norva_fis.tabela_obrigacao_icms o ON o.id_tabela_obrigacao_icms = a.id_tabela_obrigacao_icms
   WHERE a.imposto_recolher - x.no_devido > 0
  UNION ALL
  SELECT 2, CASE WHEN :e116_codigos_fixos = 1 THEN '090' ELSE coalesce(o.codigo_obrigacao, '090') END, x.no_devido + x.apartado,
         (date_trunc('month', a.data_final) + interval '1 month 4 days')::timestamp,
         CASE WHEN :e116_codigos_fixos = 1 THEN '9800' ELSE coalesce(a.codigo_receita_feef, '9800') END, 'Fundo Estadual de Equilíbrio Fiscal de Mato Grosso - FEEF/MT'
    FROM a CROSS JOIN feef x
    LEFT JOIN norva_fis.tabela_obrigacao_icms o ON o.id_tabela_obrigacao_icms = a.id_tabela_obrigacao_feef
   WHERE x.no_devido + x.apartado > 0
  UNION ALL
  SELECT 3, CASE WHEN :e116_codigos_fixos = 1 THEN '090' ELSE coalesce(o.codigo_obrigacao, '090') END, sum(f.valor), f.data_vencimento,
         CASE WHEN :e116_codigos_fixos = 1 THEN '910' ELSE coalesce(a.codigo_receita_fundersul, '910') END,
         'Recolhimento da contribuição destinada ao FUNDERSUL'
    FROM a JOIN fundos f ON f.origem = 'U'
    LEFT JOIN norva_fis.tabela_obrigacao_icms o ON o.id_tabela_obrigacao_icms = a.id_tabela_obrigacao_fundersul
   GROUP BY o.codigo_obrigacao, f.data_vencimento, a.codigo_receita_fundersul
  UNION ALL
  SELECT 4, CASE WHEN :e116_codigos_fixos = 1 THEN '090' ELSE coalesce(o.codigo_obrigacao, '090') END,
         norva_fis.efd_deb_esp_difal(:id_apuracao_icms, :E110_DIFAL_DA_EMPRESA = 1, :E110_DIFAL_FORA_DO_D100 = 1),
         (date_trunc('month', a.data_final) + interval '1 month 9 days')::timestamp,
         CASE WHEN :e116_codigos_fixos = 1 THEN '11410' ELSE coalesce(a.codigo_receita_difal, '1141') END,
         'Diferencial de Aliquota'
    FROM a LEFT JOIN norva_fis.tabela_obrigacao_icms o ON o.id_tabela_obrigacao_icms = a.id_tabela_obrigacao_difal
   WHERE ((a.gera_registro_e116_difal = 1 OR :e116_difal_sempre = 1) AND a.gerar_registro_c197 = 1)
      OR norva_fis.efd_deb_esp_difal(:id_apuracao_icms, :E110_DIFAL_DA_EMPRESA = 1, :E110_DIFAL_FORA_DO_D100 = 1) > 0
  UNION ALL
  SELECT 5, '090', norva_fis.efd_deb_esp_extra(:id_apuracao_icms, :E110_DIFAL_DA_EMPRESA = 1), a.data_vencimento_recolher,
         a.codigo_receita_efd, 'Valores recolhidos ou a recolher extra-apuração'
    FROM a
   WHERE norva_fis.efd_deb_esp_extra(:id_apuracao_icms, :E110_DIFAL_DA_EMPRESA = 1) > 0)
SELECT /*PRG# EFDE116*/ 'E116' reg, coalesce(l.cod_or, ' ') cod_or, l.vl_or, coalesce(to_char(l.dt_vcto, 'DDMMYYYY'), ' ') dt_vcto,
       coalesce(l.cod_rec, ' ') cod_rec, ' ' num_proc, ' ' ind_proc, ' ' proc, l.txt_compl,
       (SELECT to_char(data_final, 'MMYYYY') FROM a) mes_ref, '1' chave_pai
  FROM linhas l
 ORDER BY l.ordem, l.dt_vcto
