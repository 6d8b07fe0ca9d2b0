-- The model 02 consumer invoices issued one by one (those with a sale item, not cancelled).
SELECT /*PRG# EFDC350*/ 'C350' reg, substr(coalesce(d.serie, ' '), 1, 3) ser, ' ' sub_ser, d.documento num_doc,
       to_char(d.data_emissao, 'DDMMYYYY') dt_doc, coalesce(norva.so_numero(coalesce(d.cnpj, d.cpf)), ' ') cnpj_cpf,
       norva_fis.efd_valor(d.valor_total_nota) vl_merc, norva_fis.efd_valor(d.valor_total_nota) vl_doc,
       norva_fis.efd_valor(d.desconto) vl_desc, norva_fis.efd_valor(d.pis) vl_pis, norva_fis.efd_valor(d.cofins) vl_cofins,
       ' ' cod_cta, d.chave_nota chave
  FROM (SELECT i.chave_nota, i.serie, i.documento, i.data_emissao, i.valor_total_nota, e.cnpj, e.cpf,
               sum(coalesce(i.valor_desconto, 0)) desconto, sum(coalesce(i.valor_pis, 0)) pis, sum(coalesce(i.valor_cofins, 0)) cofins
          FROM efd_item i
          LEFT JOIN norva_ven.entidade e ON e.id_entidade = i.id_entidade
         WHERE i.registro_efd = 'C350' AND i.tipo_documento = 1 AND i.cod_sit NOT IN ('02', '03')
           AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
           AND i.data_emissao BETWEEN :data_inicial AND :data_final
           AND EXISTS (SELECT 1 FROM efd_item v WHERE v.id_nota_fiscal = i.id_nota_fiscal AND v.cfop LIKE '5%' AND v.valor_item > 0)
         GROUP BY i.chave_nota, i.serie, i.documento, i.data_emissao, i.valor_total_nota, e.cnpj, e.cpf) d
 ORDER BY d.chave_nota COLLATE "C"
