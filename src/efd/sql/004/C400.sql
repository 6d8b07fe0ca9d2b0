SELECT /*PRG# EFDC400*/ 'C400' reg, coalesce(m.codigo, '2D') cod_mod, substr(p.modelo, 1, 20) ecf_mod,
       substr(p.numero_serie, 1, 21) ecf_fab, substr(p.codigo_pdv, 1, 3) ecf_cx,
       lpad(p.sequencial_pdv::text, 10, '0') chave, p.sequencial_pdv
  FROM norva_fin.pdv p
  LEFT JOIN norva_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = p.id_modelo_documento_efd
 WHERE p.sequencial_pdv IN (SELECT c.sequencial_pdv FROM norva_fis.efd_cupons_periodo(:codigo_empresa, :data_inicial, :data_final) c)
 ORDER BY 6
