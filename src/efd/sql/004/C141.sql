-- The installments of the title C140 wrote: the receivable titles of the same exit notes.
SELECT /*PRG# EFDC141*/ 'C141' reg, row_number() OVER (PARTITION BY c.chave ORDER BY t.data_vencimento, t.sequencial_titulo_receber)::text num_parc,
       coalesce(to_char(t.data_vencimento, 'DDMMYYYY'), ' ') dt_vcto, norva_fis.efd_valor(t.valor) vl_parc,
       c.chave chave_pai
  FROM (/*INCLUI C140*/) c
  JOIN norva_fin.relacionamento_titulo_receber r0 ON r0.sequencial_titulo_receber = substr(c.chave, 15)::numeric
  JOIN norva_fin.relacionamento_titulo_receber r ON r.sequencial_nota_saida = r0.sequencial_nota_saida
  JOIN norva_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
 ORDER BY c.chave COLLATE "C", 2
