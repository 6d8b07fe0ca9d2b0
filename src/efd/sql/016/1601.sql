-- Sales paid by card at the points of sale, per operator and intermediary, and bank credits per
-- agency (the agency's tax number is its participant code); only companies that write 1601. Where
-- the layout says so, the card sales alone, of every company of the scope.
SELECT /*PRG# EFD1601*/ x.reg, x.cod_part cod_part_ip, x.cod_part2 cod_part_it, x.tot_venda tot_vs, x.tot_iss, x.tot_venda_geral tot_outros, x.cnpj_intermediador
  FROM (
SELECT '1601' reg, op.id_entidade::text cod_part,
       coalesce((SELECT min(x.id_entidade)::text FROM norva_ven.entidade x
                  WHERE nullif(norva.so_numero(i.cnpj_intermediador), '') = norva.so_numero(coalesce(x.cnpj, x.cpf))), ' ') cod_part2,
       sum(r.valor) tot_venda, 0 tot_iss, sum(r.valor) tot_venda_geral, i.cnpj_intermediador
  FROM norva_pdv.cupom c
  JOIN norva_fis.empresa e ON e.codigo_empresa = c.codigo_empresa AND (e.gerar_registro_1601 = 1 OR :cartoes_todas_empresas = 1)
  JOIN norva_pdv.cupom_recebimento r ON r.id_cupom = c.id_cupom
  JOIN norva_pdv.cartao_tarifa t ON t.id_cartao_tarifa = r.id_cartao_tarifa
  JOIN norva_pdv.cartao_operadora op ON op.id_cartao_operadora = t.id_cartao_operadora
  LEFT JOIN norva_pdv.categoria_pedido cp ON cp.id_categoria_pedido = c.id_categoria_pedido
  -- per operator alone, without the intermediary, where the layout says so
  CROSS JOIN LATERAL (SELECT CASE WHEN :CARTOES_SEM_INTERMEDIADOR = 1 THEN NULL ELSE cp.cnpj_intermediador END cnpj_intermediador) i
 WHERE c.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
   AND c.data_emissao >= :data_inicial AND c.data_emissao < CAST(:data_final AS timestamp) + interval '1 day'
   AND (c.situacao = 'A' OR (c.situacao = 'D' AND coalesce(c.tipo_emissao_nfce, 0) <> 1))
 GROUP BY op.id_entidade, i.cnpj_intermediador
UNION ALL
SELECT '1601', norva.so_numero(a.cnpj)::numeric::text, ' ', sum(v.valor), 0, sum(v.valor), NULL
  FROM (SELECT m.id_conta_bancaria,
               CASE WHEN m.origem = 'R' THEN 0 ELSE coalesce(m.valor, 0) END
               + coalesce((SELECT sum(t.valor_bruto) FROM norva_fin.recebimento_titulo t WHERE t.id_movimento_bancario = m.id_movimento_bancario), 0)
               + coalesce((SELECT sum(q.valor_bruto) FROM norva_fin.recebimento_titulo_cheque q WHERE q.id_movimento_bancario = m.id_movimento_bancario), 0) valor
          FROM norva_fin.movimento_bancario m
          JOIN norva_fis.empresa e ON e.codigo_empresa = m.codigo_empresa AND e.gerar_registro_1601 = 1
          JOIN norva_fin.especie_movimento es ON es.id_especie_movimento = m.id_especie_movimento AND es.tipo = 'C'
          JOIN norva_fis.empresa_historico_bancario_efd h ON h.codigo_empresa = m.codigo_empresa AND h.codigo_historico = m.codigo_historico
         WHERE m.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
           AND m.data_movimento >= :data_inicial AND m.data_movimento < CAST(:data_final AS timestamp) + interval '1 day'
           AND ((m.origem = 'B' AND e.mov_manuais_1601 = 1) OR (m.origem = 'R' AND e.mov_receber_1601 = 1)
                OR (m.origem = 'O' AND e.mov_contra_partida_1601 = 1) OR (m.origem = 'C' AND e.mov_extrato_1601 = 1))) v
  JOIN norva_fin.conta_bancaria cb ON cb.id_conta_bancaria = v.id_conta_bancaria
  JOIN norva_fin.agencia a ON a.id_agencia = cb.id_agencia
 WHERE nullif(norva.so_numero(a.cnpj), '') IS NOT NULL AND :cartoes_todas_empresas = 0
 GROUP BY norva.so_numero(a.cnpj)
HAVING sum(v.valor) > 0
) x
 ORDER BY x.cod_part COLLATE "C", x.cod_part2 COLLATE "C"
