-- Joint production by others: one line per closing day (never twice).
SELECT /*PRG# EFDK300*/ DISTINCT 'K300' reg, to_char(x.data_encerramento, 'DDMMYYYY') dt_prod, '1' chave_pai,
       to_char(x.data_encerramento, 'YYYYMMDD') chave
  FROM norva_fis.efd_producao_terceiros(:codigo_empresa, :data_inicial, :data_final, 1) x
 WHERE (SELECT coalesce(bloco_k_completo, 0) FROM norva_fis.apuracao_icms WHERE id_apuracao_icms = :id_apuracao_icms) = 0
 ORDER BY 4
