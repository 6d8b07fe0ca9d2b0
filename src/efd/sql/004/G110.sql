-- The same as the newer layouts' (ahead of 009's own).
/*INCLUI G110 DE 013*/
