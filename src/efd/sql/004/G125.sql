-- The CIAP movements of the period; write-offs and last installments carry no values.
SELECT /*PRG# EFDG125*/ 'G125' reg, g.cod_ind_bem, to_char(g.dt_mov, 'DDMMYYYY') dt_mov, g.tipo_mov,
       CASE WHEN g.tipo_mov IN ('BA', 'OT') THEN '' ELSE norva_fis.efd_valor_arred(g.vl_op) END vl_imob_icms_op,
       CASE WHEN g.tipo_mov IN ('BA', 'OT') THEN '' ELSE '0,00' END vl_imob_icms_st,
       CASE WHEN g.tipo_mov IN ('BA', 'OT') THEN '' ELSE '0,00' END vl_imob_icms_frt,
       CASE WHEN g.tipo_mov IN ('BA', 'OT') THEN '' ELSE '0,00' END vl_imob_icms_dif,
       CASE WHEN g.tipo_mov IN ('BA', 'OT') THEN '' ELSE lpad(g.num_parc::text, 3, '0') END num_parc,
       CASE WHEN g.tipo_mov IN ('BA', 'OT') THEN '' ELSE norva_fis.efd_valor_arred(g.vl_parc) END vl_parc_pass,
       '1' chave_pai, g.chave
  FROM norva_fis.efd_g125(:codigo_empresa, :data_inicial, :data_final) g
 WHERE g.id_bem IN (SELECT b.id_bem FROM norva_fis.bem b WHERE b.codigo_empresa IN (SELECT numero FROM norva.clausula_in WHERE chave = 1))
 ORDER BY g.chave COLLATE "C"
