-- The installments of the title C140 wrote: the receivable titles of the same exit notes, the
-- payable titles of the same entry notes.
WITH c AS (/*INCLUI C140*/
)
SELECT /*PRG# EFDC141*/ 'C141' reg, row_number() OVER (PARTITION BY p.chave ORDER BY p.data_vencimento, p.sequencial)::text num_parc,
       coalesce(to_char(p.data_vencimento, 'DDMMYYYY'), ' ') dt_vcto, norva_fis.efd_valor(p.valor) vl_parc,
       p.chave chave_pai
  FROM (SELECT c.chave, t.sequencial_titulo_receber sequencial, t.data_vencimento, t.valor
          FROM c
          JOIN norva_fin.relacionamento_titulo_receber r0 ON r0.sequencial_titulo_receber = substr(c.chave, 15)::numeric
          JOIN norva_fin.relacionamento_titulo_receber r ON r.sequencial_nota_saida = r0.sequencial_nota_saida
          JOIN norva_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
         WHERE substr(c.chave, 14, 1) = 'R'
        UNION
        SELECT c.chave, t.sequencial_titulo_pagar, t.data_vencimento, t.valor
          FROM c
          JOIN norva_fin.titulo_pagar t0 ON t0.sequencial_titulo_pagar = substr(c.chave, 15)::numeric
          JOIN norva_fin.titulo_pagar t ON t.sequencial_nota_entrada = t0.sequencial_nota_entrada
         WHERE substr(c.chave, 14, 1) = 'P') p
 ORDER BY p.chave COLLATE "C", p.data_vencimento, p.sequencial
