-- The assessment's own obligation; 012 adds the FEEF (origin F items) with fixed codes, due on
-- day 05 of the next month.
WITH a AS (
  SELECT a.* FROM norva_fis.apuracao_icms a WHERE a.id_apuracao_icms = :id_apuracao_icms),
linhas AS (
  SELECT 1 ordem, o.codigo_obrigacao cod_or, a.imposto_recolher vl_or, a.data_vencimento_recolher dt_vcto,
         a.codigo_receita_efd cod_rec, ' ' txt_compl
    FROM a LEFT JOIN norva_fis.tabela_obrigacao_icms o ON o.id_tabela_obrigacao_icms = a.id_tabela_obrigacao_icms
   WHERE a.imposto_recolher > 0
  UNION ALL
  SELECT 2, '090', sum(i.valor), (date_trunc('month', a.data_final) + interval '1 month 4 days')::timestamp, '9800',
         'Fundo Estadual de Equilíbrio Fiscal de Mato Grosso - FEEF/MT'
    FROM a JOIN norva_fis.apuracao_icms_item i ON i.id_apuracao_icms = a.id_apuracao_icms AND i.origem = 'F'
   WHERE :cod_ver = '012'
   GROUP BY a.data_final)
SELECT /*PRG# EFDE116*/ 'E116' reg, coalesce(l.cod_or, ' ') cod_or, l.vl_or, coalesce(to_char(l.dt_vcto, 'DDMMYYYY'), ' ') dt_vcto,
       coalesce(l.cod_rec, ' ') cod_rec, ' ' num_proc, ' ' ind_proc, ' ' proc, l.txt_compl,
       (SELECT to_char(data_final, 'MMYYYY') FROM a) mes_ref, '1' chave_pai
  FROM linhas l
 ORDER BY l.ordem
