-- Card sales of the points of sale per operator and intermediary (companies that write 1601, or
-- every company of the scope where the layout says so).
SELECT /*PRG# EFD1601*/ '1601' reg, op.id_entidade::text cod_part,
       coalesce((SELECT min(x.id_entidade)::text FROM norva_ven.entidade x
                  WHERE nullif(norva.so_numero(cp.cnpj_intermediador), '') = norva.so_numero(coalesce(x.cnpj, x.cpf))), ' ') cod_part2,
       sum(r.valor) tot_venda, 0 tot_iss, sum(r.valor) tot_venda_geral, cp.cnpj_intermediador
  FROM norva_pdv.cupom c
  JOIN norva_fis.empresa e ON e.codigo_empresa = c.codigo_empresa AND (e.gerar_registro_1601 = 1 OR :cartoes_todas_empresas = 1)
  JOIN norva_pdv.cupom_recebimento r ON r.id_cupom = c.id_cupom
  JOIN norva_pdv.cartao_tarifa t ON t.id_cartao_tarifa = r.id_cartao_tarifa
  JOIN norva_pdv.cartao_operadora op ON op.id_cartao_operadora = t.id_cartao_operadora
  LEFT JOIN norva_pdv.categoria_pedido cp ON cp.id_categoria_pedido = c.id_categoria_pedido
 WHERE c.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
   AND c.data_emissao >= :data_inicial AND c.data_emissao < CAST(:data_final AS timestamp) + interval '1 day'
   AND (c.situacao = 'A' OR (c.situacao = 'D' AND coalesce(c.tipo_emissao_nfce, 0) <> 1))
 GROUP BY op.id_entidade, cp.cnpj_intermediador
 ORDER BY 2, 3
