-- The asset's entry item under its document.
SELECT /*PRG# EFDG140*/ 'G140' reg, row_number() OVER (PARTITION BY g.chave ORDER BY v.id_item_nota) num_item,
       norva_fis.efd_codigo_item(0, v.codigo_material) cod_item,
       g.chave || lpad(v.id_nota_fiscal::text, 12, '0') chave_pai
  FROM norva_fis.efd_g125(:codigo_empresa, :data_inicial, :data_final) g
  JOIN norva_fis.bem b ON b.id_bem = g.id_bem
  JOIN norva_mat.item_entrada ie ON ie.sequencial_item_entrada = b.sequencial_item_entrada
  JOIN norva_fis.v_nota_entrada_icms v ON v.id_item_nota = ie.id_item_nota
 WHERE g.tipo_mov IN ('SI', 'IM', 'IA', 'MC', 'AT', 'PE', 'OT')
 ORDER BY 4, v.id_item_nota
