-- Layouts 010 to 012: joint orders too, each order from its programming day to its closing day as
-- stored (010 also reclassification orders and lines processed by others); the quantity in the
-- plain number form.
-- Items produced per product, process, cost order and document; the named sections choose one
-- document per month (A, B, E, F) or per day or order (C, D, G to J). The leftover of production
-- of the same product and document is taken off.
WITH p AS (
  SELECT x.*
    FROM norva_fis.efd_producao_ordens(:codigo_empresa, :data_inicial, :data_final, CASE WHEN :cod_ver = '010' THEN 1 ELSE 0 END,
                                     :tipo_agrupamento) x
   WHERE (SELECT coalesce(bloco_k_completo, 0) FROM norva_fis.apuracao_icms WHERE id_apuracao_icms = :id_apuracao_icms) = 0),
s AS (
  SELECT s.sequencial_produto,
         CASE CAST(:tipo_agrupamento AS integer)
              WHEN 0 THEN to_char(greatest(least(s.programacao, CAST(:data_final AS timestamp)), CAST(:data_inicial AS timestamp)), 'YYYYMM')
              WHEN 1 THEN to_char(greatest(least(s.programacao, CAST(:data_final AS timestamp)), CAST(:data_inicial AS timestamp)), 'YYYYMMDD')
              ELSE s.id_tabela_pcp::text END agrupamento, sum(s.qtde) qtde
    FROM norva_fis.efd_sobra_producao(:codigo_empresa, :data_inicial, :data_final) s
   GROUP BY 1, 2),
g AS (
  SELECT /*CRITERIO-A(I)*/ to_char(min(p.inicio), 'DDMMYYYY') /*CRITERIO-A(F)*/
         /*CRITERIO-C(R) to_char(p.inicio, 'DDMMYYYY') CRITERIO-C(R)*/ dt_ini_op,
         /*CRITERIO-B(I)*/ CASE WHEN count(*) = count(p.fim) THEN to_char(max(p.fim), 'DDMMYYYY') ELSE ' ' END /*CRITERIO-B(F)*/
         /*CRITERIO-D(R) coalesce(to_char(p.fim, 'DDMMYYYY'), ' ') CRITERIO-D(R)*/ dt_fin_op,
         p.ordem_custo::text || '-' || p.agrupamento cod_doc_op, p.cod_item, p.sequencial_produto, p.tipo_processo,
         sum(p.qtde) qtde, p.agrupamento,
         /*CRITERIO-E(I)*/ min(p.inicio) /*CRITERIO-E(F)*/ /*CRITERIO-G(R) p.inicio CRITERIO-G(R)*/ dt_inicio,
         /*CRITERIO-F(I)*/ CASE WHEN count(*) = count(p.fim) THEN max(p.fim) END /*CRITERIO-F(F)*/
         /*CRITERIO-H(R) p.fim CRITERIO-H(R)*/ dt_final
    FROM p
   GROUP BY p.cod_item, p.sequencial_produto, p.tipo_processo, p.ordem_custo, p.agrupamento
            /*CRITERIO-I(R) , p.inicio CRITERIO-I(R)*/ /*CRITERIO-J(R) , p.fim CRITERIO-J(R)*/),
r AS (
  SELECT g.*, coalesce(s.qtde, 0) qtde_sobra, g.qtde - coalesce(s.qtde, 0) qtde_enc,
         lpad((row_number() OVER (ORDER BY g.cod_doc_op COLLATE "C", g.dt_ini_op COLLATE "C", g.cod_item COLLATE "C"))::text, 9, '0') chave
    FROM g LEFT JOIN s ON s.sequencial_produto = g.sequencial_produto AND s.agrupamento = g.agrupamento)
SELECT /*PRG# EFDK230*/ 'K230' reg, r.dt_ini_op, r.dt_fin_op, r.cod_doc_op, substr(r.cod_item, 1, 60) cod_item,
       rtrim(rtrim(replace(to_char(coalesce(r.qtde_enc, 0), 'FM9999999999999990.999999'), '.', ','), '0'), ',') qtd_enc, r.tipo_processo, r.qtde, r.qtde_sobra, r.agrupamento, r.dt_inicio, r.dt_final,
       r.qtde_enc, '1' chave_pai, r.chave
  FROM r
 ORDER BY r.chave
