-- 010 to 012: 013's query, whose switches on the layout code hold what these layouts write their own way.
/*INCLUI C100 DE 013*/
