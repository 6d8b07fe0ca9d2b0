-- Reprocessing: per order and product, what left (the product's cuts for the order, else the net
-- production) and what came back (production less the leftover); dated by the named sections
-- as K230.
WITH p AS (
  SELECT x.*
    FROM norva_fis.efd_producao_agrupada(:codigo_empresa, :data_inicial, :data_final, 'REP', 0, :tipo_agrupamento) x
   WHERE (SELECT coalesce(bloco_k_completo, 0) FROM norva_fis.apuracao_icms WHERE id_apuracao_icms = :id_apuracao_icms) = 0),
g AS (
  SELECT p.id_tabela_pcp, p.cod_item, p.sequencial_produto, p.ordem_custo::text || '-' || p.agrupamento cod_doc_op,
         /*CRITERIO-A(I)*/ to_char(min(p.inicio), 'DDMMYYYY') /*CRITERIO-A(F)*/
         /*CRITERIO-C(R) to_char(p.inicio, 'DDMMYYYY') CRITERIO-C(R)*/ dt_ini_op,
         /*CRITERIO-B(I)*/ CASE WHEN count(*) = count(p.fim) THEN to_char(max(p.fim), 'DDMMYYYY') ELSE ' ' END /*CRITERIO-B(F)*/
         /*CRITERIO-D(R) coalesce(to_char(p.fim, 'DDMMYYYY'), ' ') CRITERIO-D(R)*/ dt_fin_op,
         /*CRITERIO-E(I)*/ min(p.inicio) /*CRITERIO-E(F)*/ /*CRITERIO-G(R) p.inicio CRITERIO-G(R)*/ dt_inicio,
         /*CRITERIO-F(I)*/ CASE WHEN count(*) = count(p.fim) THEN max(p.fim) END /*CRITERIO-F(F)*/
         /*CRITERIO-H(R) p.fim CRITERIO-H(R)*/ dt_final,
         sum(p.qtde) qtde
    FROM p
   GROUP BY p.id_tabela_pcp, p.cod_item, p.sequencial_produto, p.ordem_custo, p.agrupamento
            /*CRITERIO-I(R) , p.inicio CRITERIO-I(R)*/ /*CRITERIO-J(R) , p.fim CRITERIO-J(R)*/),
r AS (
  SELECT g.*, g.qtde - coalesce((SELECT sum(s.qtde) FROM norva_fis.efd_sobra_producao(:codigo_empresa, :data_inicial, :data_final) s
                                  WHERE s.sequencial_produto = g.sequencial_produto AND s.id_tabela_pcp = g.id_tabela_pcp), 0) qtde_enc,
         (SELECT sum(d.peso) FROM norva_pec.pesagem_desossa d
           WHERE d.id_tabela_pcp = g.id_tabela_pcp AND d.sequencial_produto = g.sequencial_produto) cortes,
         lpad((row_number() OVER (ORDER BY g.cod_doc_op COLLATE "C", g.dt_ini_op COLLATE "C", g.cod_item COLLATE "C"))::text, 9, '0') chave
    FROM g)
SELECT /*PRG# EFDK260*/ 'K260' reg, r.id_tabela_pcp::text cod_op_os, substr(r.cod_item, 1, 60) cod_item,
       r.dt_ini_op dt_saida, norva_fis.efd_quantidade(coalesce(r.cortes, r.qtde_enc)) qtd_saida,
       r.dt_fin_op dt_ret, norva_fis.efd_quantidade(r.qtde_enc) qtd_ret, '1' chave_pai,
       r.id_tabela_pcp, r.dt_inicio, r.dt_final, r.qtde_enc, r.chave
  FROM r
 ORDER BY r.chave
