-- 011 and 012: only the units the material has a conversion row for; one line per unit and factor.
SELECT x.* FROM (
/*INCLUI 0220 DE 013*/
) x
 WHERE EXISTS (SELECT 1 FROM efd_item_resumo i
                 JOIN norva_mat.conversao_unidade c ON c.codigo_material = i.codigo_material AND c.unidade = x.unid_conv
                WHERE i.cod_item = x.chave_pai)
 ORDER BY x.chave_pai COLLATE "C", x.unid_conv
