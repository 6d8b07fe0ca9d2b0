-- Card sales of the points of sale per operator, credit and debit apart.
SELECT /*PRG# EFD1600*/ '1600' reg, op.id_entidade::text cod_part,
       sum(CASE WHEN t.tipo_cartao = 'C' THEN r.valor ELSE 0 END) tot_credito,
       sum(CASE WHEN t.tipo_cartao = 'D' THEN r.valor ELSE 0 END) tot_debito
  FROM norva_pdv.cupom c
  JOIN norva_pdv.cupom_recebimento r ON r.id_cupom = c.id_cupom
  JOIN norva_pdv.cartao_tarifa t ON t.id_cartao_tarifa = r.id_cartao_tarifa
  JOIN norva_pdv.cartao_operadora op ON op.id_cartao_operadora = t.id_cartao_operadora
 WHERE c.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
   AND c.data_emissao >= :data_inicial AND c.data_emissao < CAST(:data_final AS timestamp) + interval '1 day'
   AND (c.situacao = 'A' OR (c.situacao = 'D' AND coalesce(c.tipo_emissao_nfce, 0) <> 1))
 GROUP BY op.id_entidade
 ORDER BY 2
