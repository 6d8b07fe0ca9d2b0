-- Block K of EFD layout 2.0.14: the production-order table that the block-K package refills for a
-- company and period at every run, and the table functions of its production and offal orders.
-- An order is a PCP table; its rows are the batches it produced in the period, per product. Orders
-- of production lines of process 'M' are offal orders.
CREATE TABLE IF NOT EXISTS norva_fis.bloco_k230 (
  codigo_empresa    numeric(6) NOT NULL,
  data_inicial      timestamp(0) NOT NULL,
  data_final        timestamp(0) NOT NULL,
  id_tabela_pcp     numeric(10) NOT NULL,
  numero_op         varchar(30) NOT NULL,
  codigo_produto    varchar(60) NOT NULL,
  tipo              varchar(1) NOT NULL,     -- P production order, M offal order
  dt_ini_op         timestamp(0) NOT NULL,
  dt_fin_op         timestamp(0),
  qtde              numeric(15,3) NOT NULL,
  id_apuracao_icms  numeric(10)
);
CREATE INDEX IF NOT EXISTS bloco_k230_periodo ON norva_fis.bloco_k230 (codigo_empresa, data_inicial, numero_op, codigo_produto);

CREATE SCHEMA IF NOT EXISTS norva_fis_pkg_bloco_k;

-- Replaces the orders of the company and period with the period's production (closed or not):
-- one row per order, product and production day.
CREATE OR REPLACE PROCEDURE norva_fis_pkg_bloco_k.grava_tabela_pcp(p_data_inicial timestamp, p_data_final timestamp,
                                                                 p_codigo_empresa numeric, p_id_apuracao_icms numeric)
LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM norva_fis.bloco_k230 WHERE codigo_empresa = p_codigo_empresa AND data_inicial = p_data_inicial;
  INSERT INTO norva_fis.bloco_k230 (codigo_empresa, data_inicial, data_final, id_tabela_pcp, numero_op, codigo_produto, tipo,
                                    dt_ini_op, dt_fin_op, qtde, id_apuracao_icms)
  SELECT p_codigo_empresa, p_data_inicial, p_data_final, t.id_tabela_pcp, t.id_tabela_pcp::text, p.codigo_produto::text,
         CASE WHEN l.tipo_processo = 'M' THEN 'M' ELSE 'P' END,
         date_trunc('day', le.data_producao),
         CASE WHEN t.data_encerramento < p_data_final + interval '1 day' THEN date_trunc('day', t.data_encerramento) END,
         sum(CASE WHEN coalesce(p.codigo_unidade_medida, 'KG') = 'KG' THEN le.peso ELSE le.quantidade END), p_id_apuracao_icms
    FROM norva_pcp.lote_entrada le
    JOIN norva_pcp.tabela_pcp t ON t.id_tabela_pcp = le.id_tabela_pcp
    JOIN norva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
    JOIN norva_ven.produto p ON p.sequencial_produto = le.sequencial_produto
    JOIN norva_mat.almoxarifado a ON a.codigo_almoxarifado = le.codigo_almoxarifado
    LEFT JOIN norva_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote
   WHERE le.especie_movimento = 'PRD' AND le.data_producao >= p_data_inicial AND le.data_producao < p_data_final + interval '1 day'
     AND a.codigo_empresa = p_codigo_empresa AND t.operacao <> 'C' AND coalesce(l.tipo_processo, ' ') <> 'B'
     AND coalesce(pl.sobra_producao, 0) = 0
   GROUP BY t.id_tabela_pcp, t.data_encerramento, p.codigo_produto, l.tipo_processo, date_trunc('day', le.data_producao);
END;
$$;

-- The rows of the production orders (tipo P) or of the offal orders (tipo M) of the period.
CREATE OR REPLACE FUNCTION norva_fis_pkg_bloco_k.ppl_k230_tipo(p_data_inicial timestamp, p_data_final timestamp,
                                                             p_codigo_empresa numeric, p_tipo text)
RETURNS TABLE (reg text, dt_ini_op timestamp, dt_fin_op timestamp, nro_op text, cod_item text, codigo_produto text, qtde numeric)
LANGUAGE sql STABLE AS $$
  SELECT 'K230', k.dt_ini_op, k.dt_fin_op, k.numero_op::text, k.codigo_produto::text, k.codigo_produto::text, k.qtde
    FROM norva_fis.bloco_k230 k
   WHERE k.codigo_empresa = p_codigo_empresa AND k.data_inicial = p_data_inicial AND k.data_final = p_data_final AND k.tipo = p_tipo
$$;
CREATE OR REPLACE FUNCTION norva_fis_pkg_bloco_k.ppl_k230(p_data_inicial timestamp, p_data_final timestamp, p_codigo_empresa numeric)
RETURNS TABLE (reg text, dt_ini_op timestamp, dt_fin_op timestamp, nro_op text, cod_item text, codigo_produto text, qtde numeric)
LANGUAGE sql STABLE AS $$ SELECT * FROM norva_fis_pkg_bloco_k.ppl_k230_tipo(p_data_inicial, p_data_final, p_codigo_empresa, 'P') $$;
CREATE OR REPLACE FUNCTION norva_fis_pkg_bloco_k.ppl_k230_miudos(p_data_inicial timestamp, p_data_final timestamp, p_codigo_empresa numeric)
RETURNS TABLE (reg text, dt_ini_op timestamp, dt_fin_op timestamp, nro_op text, cod_item text, codigo_produto text, qtde numeric)
LANGUAGE sql STABLE AS $$ SELECT * FROM norva_fis_pkg_bloco_k.ppl_k230_tipo(p_data_inicial, p_data_final, p_codigo_empresa, 'M') $$;
