-- Joint production documents: one line per document, dated by the named sections as K230.
WITH p AS (
  SELECT x.*
    FROM norva_fis.efd_producao_agrupada(:codigo_empresa, :data_inicial, :data_final, 'PRD', 1, :tipo_agrupamento) x
   WHERE (SELECT coalesce(bloco_k_completo, 0) FROM norva_fis.apuracao_icms WHERE id_apuracao_icms = :id_apuracao_icms) = 0),
g AS (
  SELECT /*CRITERIO-A(I)*/ to_char(min(p.inicio), 'DDMMYYYY') /*CRITERIO-A(F)*/
         /*CRITERIO-C(R) to_char(p.inicio, 'DDMMYYYY') CRITERIO-C(R)*/ dt_ini_op,
         /*CRITERIO-B(I)*/ CASE WHEN count(*) = count(p.fim) THEN to_char(max(p.fim), 'DDMMYYYY') ELSE ' ' END /*CRITERIO-B(F)*/
         /*CRITERIO-D(R) coalesce(to_char(p.fim, 'DDMMYYYY'), ' ') CRITERIO-D(R)*/ dt_fin_op,
         p.ordem_custo::text || '-' || p.agrupamento cod_doc_op, p.agrupamento,
         /*CRITERIO-E(I)*/ min(p.inicio) /*CRITERIO-E(F)*/ /*CRITERIO-G(R) p.inicio CRITERIO-G(R)*/ dt_inicio,
         /*CRITERIO-F(I)*/ CASE WHEN count(*) = count(p.fim) THEN max(p.fim) END /*CRITERIO-F(F)*/
         /*CRITERIO-H(R) p.fim CRITERIO-H(R)*/ dt_final
    FROM p
   GROUP BY p.ordem_custo, p.agrupamento /*CRITERIO-I(R) , p.inicio CRITERIO-I(R)*/ /*CRITERIO-J(R) , p.fim CRITERIO-J(R)*/)
SELECT /*PRG# EFDK290*/ 'K290' reg, g.dt_ini_op, g.dt_fin_op, g.cod_doc_op, '1' chave_pai, g.agrupamento, g.dt_inicio, g.dt_final,
       lpad((row_number() OVER (ORDER BY g.cod_doc_op COLLATE "C", g.dt_ini_op COLLATE "C"))::text, 9, '0') chave
  FROM g
 ORDER BY 9
