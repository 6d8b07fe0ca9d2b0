-- Demo documents: a year (December 2025 to November 2026) of the group of companies 1 and 2
-- (same CNPJ and registration, SP): sales in the state, sales with ICMS-ST to MG, sales to
-- final consumers in RJ (DIFAL and FCP), purchases with ICMS and IPI, purchases for use with a
-- rate difference, and one cancelled note a month. The closed months are assessed and closed
-- here with the packages and the summary rules of the screen, so their frozen totals and the
-- credits they carry are what the screen computes.

UPDATE norva_fis.empresa SET gerar_registro_c197 = 1 WHERE codigo_empresa IN (1, 2);

INSERT INTO norva_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, cnpj, cpf, uf, inscricao_estadual,
  contribuinte_icms, cidade, codigo_municipio, cep) VALUES
  (600, 'C0600', 'Supermercados Bandeirantes Ltda', 'Bandeirantes', '73.112.233/0001-50', NULL, 'SP', '114.725.839.601', 1,
   'Campinas', 3509502, '13010-111'),
  (601, 'C0601', 'Distribuidora Mineira de Alimentos Ltda', 'Distrimina', '12.845.678/0001-54', NULL, 'MG', '0623079040081', 1,
   'Belo Horizonte', 3106200, '30110-002'),
  (602, 'C0602', 'João Carlos Pereira', NULL, NULL, '123.456.789-09', 'RJ', NULL, 0, 'Rio de Janeiro', 3304557, '20040-002'),
  (603, 'F0603', 'Laticínios Vale Verde S.A.', 'Vale Verde', '45.723.174/0001-10', NULL, 'MG', '0623079040162', 1,
   'Juiz de Fora', 3136702, '36010-001'),
  (604, 'F0604', 'Papelaria e Limpeza Central Ltda', 'Central', '61.234.567/0001-17', NULL, 'PR', '9012345678', 1,
   'Curitiba', 4106902, '80010-000')
ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO norva_mat.fornecedor VALUES (603, 'A'), (604, 'A') ON CONFLICT DO NOTHING;

INSERT INTO norva_mat.natureza_operacao (cfop, descricao, devolucao, ressarcimento_st) VALUES
  ('5102', 'Venda de mercadoria adquirida ou recebida de terceiros', 0, 0),
  ('6102', 'Venda de mercadoria adquirida ou recebida de terceiros', 0, 0),
  ('6108', 'Venda de mercadoria adquirida ou recebida de terceiros, destinada a não contribuinte', 0, 0),
  ('2102', 'Compra para comercialização', 0, 0),
  ('2556', 'Compra de material para uso ou consumo', 0, 0),
  ('2411', 'Devolução de venda de mercadoria sujeita ao regime de substituição tributária', 1, 0)
ON CONFLICT (cfop) DO NOTHING;

INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, classificacao_contabil) VALUES
  (100, 'Queijo muçarela fatiado', 'KG', '04061010', '1.1.04.001'),
  (101, 'Requeijão cremoso 200 g', 'UN', '04061090', '1.1.04.001'),
  (102, 'Doce de leite 400 g', 'UN', '19019020', '1.1.04.001'),
  (150, 'Papel toalha interfolhado', 'CX', '48183000', NULL)
ON CONFLICT (codigo_material) DO NOTHING;
UPDATE norva_fis.conta_contabil SET classificacao = conta WHERE classificacao IS NULL;

INSERT INTO norva_mat.categoria_nota_entrada (codigo_categoria, descricao, codigo_ajuste_dif_aliquota, id_historico_dif_aliquota)
VALUES (10, 'Revenda', NULL, NULL), (20, 'Uso e consumo', 'SP70000001', 1)
ON CONFLICT (codigo_categoria) DO NOTHING;
INSERT INTO norva_fis.parametro_livros (codigo_empresa, codigo_receita_difal, id_tabela_obrigacao_difal)
VALUES (1, '063-2', 4), (2, '063-2', 4) ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO norva_ven.parametros (codigo_empresa) VALUES (1), (2), (3) ON CONFLICT (codigo_empresa) DO NOTHING;

-- NF-e access key with its check digit (modulo 11, weights 2 to 9 from the right).
CREATE OR REPLACE FUNCTION norva_nfe.chave_acesso(p_uf text, p_data timestamp, p_cnpj text, p_modelo text, p_serie numeric,
                                                  p_numero numeric, p_codigo numeric)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  base text := p_uf || to_char(p_data, 'YYMM') || regexp_replace(p_cnpj, '[^0-9]', '', 'g') || p_modelo
               || lpad(p_serie::text, 3, '0') || lpad(p_numero::text, 9, '0') || '1' || lpad(p_codigo::text, 8, '0');
  soma int := 0;
  peso int := 2;
  dv int;
BEGIN
  FOR i IN REVERSE length(base)..1 LOOP
    soma := soma + substr(base, i, 1)::int * peso;
    peso := CASE WHEN peso = 9 THEN 2 ELSE peso + 1 END;
  END LOOP;
  dv := 11 - soma % 11;
  RETURN base || CASE WHEN dv >= 10 THEN 0 ELSE dv END;
END $$;

-- The documents: one row of this plan a document with one item.
CREATE TEMP TABLE plano_documento AS
WITH meses AS (
  SELECT m::timestamp(0) mes, row_number() OVER (ORDER BY m) k
    FROM generate_series(TIMESTAMP '2025-12-01', TIMESTAMP '2026-11-01', interval '1 month') m),
docs AS (
  -- kind, company, entity, CFOP, material, day, quantity, unit price, ICMS rate, IPI rate
  SELECT * FROM (VALUES
    ('VSP', 1, 600, '5102', 100, 3, 120, 38.50, 18, 5, 0), ('VSP', 1, 600, '5102', 101, 8, 300, 7.90, 18, 5, 0),
    ('VSP', 2, 600, '5102', 102, 12, 250, 11.20, 18, 0, 0), ('VSP', 1, 600, '5102', 100, 19, 90, 38.50, 18, 5, 0),
    ('VST', 2, 601, '6102', 100, 6, 200, 36.00, 12, 5, 0), ('VST', 2, 601, '6102', 101, 21, 400, 7.50, 12, 5, 0),
    ('VNC', 1, 602, '6108', 102, 10, 6, 14.90, 12, 0, 0), ('VNC', 1, 602, '6108', 101, 24, 12, 8.90, 12, 0, 0),
    ('CAN', 1, 600, '5102', 101, 27, 50, 7.90, 18, 5, 0),
    ('CRV', 1, 603, '2102', 100, 2, 400, 24.00, 12, 5, 0), ('CRV', 2, 603, '2102', 101, 9, 900, 4.80, 12, 5, 0),
    ('CRV', 1, 603, '2102', 102, 16, 500, 6.70, 12, 0, 0),
    ('CUC', 1, 604, '2556', 150, 14, 20, 45.00, 12, 0, 6),
    ('DEV', 2, 601, '2411', 101, 26, 20, 7.50, 12, 5, 0)) d(tipo, empresa, entidade, cfop, material, dia, qtde, preco,
                                                             aliquota, aliquota_ipi, diferencial))
SELECT row_number() OVER (ORDER BY m.mes, d.dia, d.empresa, d.tipo) n, m.mes, m.k, d.*,
       -- quantities vary from month to month; June's purchases are heavy (a credit to carry)
       round(d.qtde * (1 + ((m.k * 7 + d.dia) % 5) * 0.1) * CASE WHEN d.tipo = 'CRV' AND m.k = 7 THEN 4 ELSE 1 END) quantidade
  FROM meses m CROSS JOIN docs d;

INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cfop, situacao_nfe, cod_sit, ind_emit, valor_mercadoria, valor_total)
SELECT 100000 + p.n, p.empresa, CASE WHEN p.tipo IN ('CRV', 'CUC', 'DEV') THEN 0 ELSE 1 END, '55', '1',
       lpad((CASE WHEN p.tipo IN ('CRV', 'CUC') THEN 50000 ELSE 1000 END + p.n)::text, 9, '0'),
       norva_nfe.chave_acesso(CASE WHEN p.tipo IN ('CRV', 'CUC') THEN CASE e.uf WHEN 'MG' THEN '31' ELSE '41' END ELSE '35' END,
                              p.mes + (p.dia - 1) * interval '1 day',
                              CASE WHEN p.tipo IN ('CRV', 'CUC') THEN e.cnpj ELSE '11222333000181' END, '55', 1,
                              CASE WHEN p.tipo IN ('CRV', 'CUC') THEN 50000 ELSE 1000 END + p.n, 10000000 + p.n * 7),
       p.mes + (p.dia - 1) * interval '1 day', p.mes + p.dia * interval '1 day', p.entidade, p.cfop,
       CASE p.tipo WHEN 'CAN' THEN 'C' ELSE 'A' END, CASE p.tipo WHEN 'CAN' THEN '02' ELSE '00' END,
       CASE WHEN p.tipo IN ('CRV', 'CUC') THEN 1 ELSE 0 END,
       round(p.quantidade * p.preco, 2), round(p.quantidade * p.preco, 2)
  FROM plano_documento p JOIN norva_ven.entidade e ON e.id_entidade = p.entidade;

INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, cfop, cst_icms, quantidade,
  valor_unitario, valor_item, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, valor_icms_isentas,
  base_calculo_icms_st, aliquota_icms_st, valor_icms_st, cst_ipi, base_calculo_ipi, aliquota_ipi, vlr_ipi_item,
  aliquota_interna_uf_destino, aliquota_interestadual, valor_icms_inter_uf_destino, valor_fcp_uf_destino,
  diferencial_aliquota_icms, valor_icms_diferencial)
SELECT 100000 + p.n, 100000 + p.n, 1, p.material, p.cfop,
       CASE WHEN p.tipo IN ('VST', 'DEV') THEN '010' WHEN p.tipo = 'CUC' THEN '090' ELSE '000' END,
       p.quantidade, p.preco, v.valor,
       v.valor + v.ipi + v.st, CASE WHEN p.tipo = 'CUC' THEN 0 ELSE v.valor END, CASE WHEN p.tipo = 'CUC' THEN 0 ELSE p.aliquota END,
       CASE WHEN p.tipo = 'CUC' THEN 0 ELSE round(v.valor * p.aliquota / 100, 2) END,
       CASE WHEN p.tipo = 'CUC' THEN v.valor ELSE 0 END,
       CASE WHEN v.st > 0 THEN round(v.valor * 1.4, 2) ELSE 0 END, CASE WHEN v.st > 0 THEN 18 ELSE 0 END, v.st,
       CASE WHEN p.aliquota_ipi > 0 THEN '50' ELSE '53' END, CASE WHEN p.aliquota_ipi > 0 THEN v.valor ELSE 0 END,
       p.aliquota_ipi, v.ipi,
       CASE p.tipo WHEN 'VNC' THEN 20 ELSE 0 END, CASE p.tipo WHEN 'VNC' THEN 12 ELSE 0 END,
       CASE p.tipo WHEN 'VNC' THEN round(v.valor * 0.08, 2) ELSE 0 END, CASE p.tipo WHEN 'VNC' THEN round(v.valor * 0.02, 2) ELSE 0 END,
       p.diferencial, round(v.valor * p.diferencial / 100, 4)
  FROM plano_documento p
 CROSS JOIN LATERAL (SELECT round(p.quantidade * p.preco, 2) valor,
                            round(round(p.quantidade * p.preco, 2) * p.aliquota_ipi / 100, 2) ipi,
                            CASE WHEN p.tipo IN ('VST', 'DEV')
                                 THEN round(round(p.quantidade * p.preco, 2) * 1.4 * 0.18, 2) - round(round(p.quantidade * p.preco, 2) * p.aliquota / 100, 2)
                                 ELSE 0 END st) v;

INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, serie_nota, id_entidade,
  data_emissao, data_saida, cfop)
SELECT n.id_nota_fiscal, n.codigo_empresa, n.id_nota_fiscal, n.documento, n.serie, n.id_entidade, n.data_emissao,
       n.data_emissao, n.cfop
  FROM norva_nfe.nota_fiscal n WHERE n.tipo_documento = 1 AND n.id_nota_fiscal > 100000;
INSERT INTO norva_ven.item_saida_produto (id_item_nota, sequencial_nota_saida, codigo_produto, quantidade, valor_unitario)
SELECT i.id_item_nota, i.id_nota_fiscal, i.codigo_material, i.quantidade, i.valor_unitario
  FROM norva_nfe.item_nota i JOIN norva_nfe.nota_fiscal n ON n.id_nota_fiscal = i.id_nota_fiscal
 WHERE n.tipo_documento = 1 AND n.id_nota_fiscal > 100000;
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal, nota_entrada, serie_nota,
  id_entidade, data_emissao, data_saida_entrada, codigo_categoria, cfop)
SELECT n.id_nota_fiscal, n.codigo_empresa, n.id_nota_fiscal, n.documento, n.serie, n.id_entidade, n.data_emissao,
       n.data_saida_entrada, CASE n.cfop WHEN '2556' THEN 20 ELSE 10 END, n.cfop
  FROM norva_nfe.nota_fiscal n WHERE n.tipo_documento = 0 AND n.id_nota_fiscal > 100000;
INSERT INTO norva_mat.item_entrada (id_item_nota, sequencial_nota_entrada, codigo_material, quantidade, valor_unitario)
SELECT i.id_item_nota, i.id_nota_fiscal, i.codigo_material, i.quantidade, i.valor_unitario
  FROM norva_nfe.item_nota i JOIN norva_nfe.nota_fiscal n ON n.id_nota_fiscal = i.id_nota_fiscal
 WHERE n.tipo_documento = 0 AND n.id_nota_fiscal > 100000;

-- Assess and close the closed months of company 1 in order, as the screen does: the packages,
-- then the totals of the summaries frozen in the row and in the IPI, ST and DIFAL tables.
DO $$
DECLARE
  a record;
  t record;
  v_anterior numeric;
BEGIN
  FOR a IN SELECT * FROM norva_fis.apuracao_icms WHERE codigo_empresa = 1 AND tipo = 'P' ORDER BY data_inicial LOOP
    CALL norva_fis_pkg_apuracao_icms.apurar_feef(1, a.data_inicial, a.data_final, a.id_apuracao_icms, 0, 1);
    CALL norva_fis_pkg_apuracao_icms.apurar_fundersul(1, a.data_inicial, a.data_final, a.id_apuracao_icms, 0, 1);
    CALL norva_fis_pkg_apuracao_icms.apurar_fundeinfra(1, a.data_inicial, a.data_final, a.id_apuracao_icms, 0, NULL);
    CALL norva_fis_pkg_apuracao_icms_st.apurar_icms_st(a.id_apuracao_icms);
    CALL norva_fis_pkg_apuracao_difal.apurar_difal(a.id_apuracao_icms);
    CALL norva_fis_pkg_apuracao_icms.gerar_apuracao_icms(1, a.data_inicial, a.data_final, a.id_apuracao_icms, 0, 1);
    IF a.data_fechamento IS NULL THEN
      UPDATE norva_fis.apuracao_icms SET data_apuracao = NULL, usuario_apuracao = NULL WHERE id_apuracao_icms = a.id_apuracao_icms;
      CONTINUE;
    END IF;
    v_anterior := norva_fis.apuracao_anterior(1, a.data_inicial);
    SELECT x.*,
           x.debito + x.outros_debitos + x.estornos_credito total_debito,
           x.credito + x.outros_creditos + x.estornos_debito + x.saldo_anterior total_credito,
           x.debito_ipi total_debito_ipi, x.credito_ipi + x.saldo_anterior_ipi total_credito_ipi
      INTO t
      FROM (SELECT
              sai.debito, sai.debito_ipi, ent.credito, ent.credito_ipi,
              it.outros_debitos, it.estornos_credito, it.outros_creditos, it.estornos_debito,
              coalesce((SELECT p.saldo_credor_transportar FROM norva_fis.apuracao_icms p WHERE p.id_apuracao_icms = v_anterior), 0)
                saldo_anterior,
              coalesce((SELECT p.saldo_credor_transportar FROM norva_fis.apuracao_ipi p WHERE p.id_apuracao_ipi = v_anterior), 0)
                saldo_anterior_ipi
              FROM (SELECT coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 0 AND h.extra_apuracao = 0), 0) outros_debitos,
                           coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 1), 0) estornos_credito,
                           coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 0), 0) outros_creditos,
                           coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 1), 0) estornos_debito
                      FROM norva_fis.apuracao_icms_item i JOIN norva_fis.historico_icms h USING (id_historico_icms)
                     WHERE i.id_apuracao_icms = a.id_apuracao_icms) it,
                   (SELECT coalesce(sum(v.valor_icms), 0) debito, coalesce(sum(v.vlr_ipi_item), 0) debito_ipi
                      FROM norva_fis.v_nota_saida_icms v
                     WHERE v.codigo_empresa IN (1, 2) AND trunc(v.data_emissao) BETWEEN a.data_inicial AND a.data_final
                       AND v.situacao_nfe NOT IN ('C', 'G')) sai,
                   (SELECT coalesce(sum(v.valor_icms), 0) credito, coalesce(sum(v.vlr_ipi_item), 0) credito_ipi
                      FROM norva_fis.v_nota_entrada_icms v
                     WHERE v.codigo_empresa IN (1, 2) AND trunc(v.data_saida_entrada) BETWEEN a.data_inicial AND a.data_final
                       AND v.situacao_nfe NOT IN ('C', 'G')) ent) x;
    UPDATE norva_fis.apuracao_icms
       SET valor_saida = t.debito, valor_entrada = t.credito, estorno_credito = t.estornos_credito,
           estorno_debito = t.estornos_debito, saldo_credor_periodo_anterior = t.saldo_anterior, deducao = 0,
           total_debito = t.total_debito, total_credito = t.total_credito,
           saldo_devedor = greatest(t.total_debito - t.total_credito, 0),
           imposto_recolher = greatest(t.total_debito - t.total_credito, 0),
           saldo_credor_transportar = greatest(t.total_credito - t.total_debito, 0),
           data_apuracao = a.data_fechamento - interval '3 hours'
     WHERE id_apuracao_icms = a.id_apuracao_icms;
    INSERT INTO norva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa, ano, mes, data_inicial, data_final, tipo_escrituracao,
      atividade_preponderante, nome_contador, cpf_contador, crc_contador, id_entidade_escritorio, estorno_credito,
      estorno_debito, saldo_credor_periodo_anterior, deducao, valor_saida, valor_entrada, total_debito, total_credito,
      saldo_devedor, imposto_recolher, saldo_credor_transportar, usuario_apuracao, data_apuracao, usuario_fechamento,
      data_fechamento)
    VALUES (a.id_apuracao_icms, 1, a.ano, a.mes, a.data_inicial, a.data_final, a.tipo_escrituracao, a.atividade_preponderante,
      a.nome_contador, a.cpf_contador, a.crc_contador, a.id_entidade_escritorio, 0, 0, t.saldo_anterior_ipi, 0, t.debito_ipi,
      t.credito_ipi, t.total_debito_ipi, t.total_credito_ipi, greatest(t.total_debito_ipi - t.total_credito_ipi, 0),
      greatest(t.total_debito_ipi - t.total_credito_ipi, 0), greatest(t.total_credito_ipi - t.total_debito_ipi, 0),
      a.usuario_apuracao, a.data_fechamento - interval '3 hours', a.usuario_fechamento, a.data_fechamento);
    UPDATE norva_fis.apuracao_icms_st s
       SET total_debito = coalesce(s.valor_saida, 0), outro_debito = 0, outro_credito = 0, estorno_credito = 0,
           estorno_debito = 0, deducao = 0,
           total_credito = coalesce(s.valor_entrada, 0) + coalesce(s.saldo_credor_periodo_anterior, 0) + coalesce(s.valor_devolucao_icms_st, 0),
           saldo_devedor = greatest(coalesce(s.valor_saida, 0) - coalesce(s.valor_entrada, 0) - coalesce(s.saldo_credor_periodo_anterior, 0)
                                    - coalesce(s.valor_devolucao_icms_st, 0), 0),
           imposto_recolher = greatest(coalesce(s.valor_saida, 0) - coalesce(s.valor_entrada, 0) - coalesce(s.saldo_credor_periodo_anterior, 0)
                                       - coalesce(s.valor_devolucao_icms_st, 0), 0),
           saldo_credor_transportar = greatest(coalesce(s.valor_entrada, 0) + coalesce(s.saldo_credor_periodo_anterior, 0)
                                               + coalesce(s.valor_devolucao_icms_st, 0) - coalesce(s.valor_saida, 0), 0),
           id_tabela_obrigacao_icms = 3, codigo_receita_efd = '063-2', data_vencimento_recolher = a.data_final + 9
     WHERE s.id_apuracao_icms = a.id_apuracao_icms;
    UPDATE norva_fis.apuracao_difal d
       SET total_debito = coalesce(d.valor_saida_difal, 0) + coalesce(d.valor_saida_fcp, 0),
           total_credito = coalesce(d.valor_entrada_difal, 0) + coalesce(d.valor_entrada_fcp, 0) + coalesce(d.saldo_credor_periodo_anterior, 0),
           outro_debito = 0, outro_credito = 0, estorno_credito = 0, estorno_debito = 0, deducao = 0,
           saldo_credor_transportar = CASE WHEN d.imposto_recolher < 0 THEN -d.imposto_recolher ELSE 0 END,
           id_tabela_obrigacao_icms = 4, codigo_receita_efd = '100102', data_vencimento_recolher = a.data_final + 9
     WHERE d.id_apuracao_icms = a.id_apuracao_icms;
  END LOOP;
END $$;

DROP TABLE plano_documento;
