-- The K230 lines for which no consumption was found (for the audit log).
WITH k AS (
/*INCLUI K230*/
),
c AS (
/*INCLUI K235*/
)
SELECT k.dt_inicio, k.dt_final, k.cod_item, k.qtde_enc, k.cod_doc_op, k.agrupamento
  FROM k WHERE NOT EXISTS (SELECT 1 FROM c WHERE c.chave_pai = k.chave)
 ORDER BY k.chave
