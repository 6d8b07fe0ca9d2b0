-- 2.0.13: the notes of 2.0.14; an NFC-e (model 65) keeps its ICMS base and value, which its C190
-- lines add up to (2.0.11 and older know no NFC-e).
SELECT /*PRG# EFDC100*/ x.*
  FROM (
/*INCLUI C100 DE 009*/
) x
 ORDER BY x.chave
