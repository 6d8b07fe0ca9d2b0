-- 2.0.14: the notes of 005 to 009 (their rules by layout code in 005's query).
/*INCLUI C100 DE 005*/
