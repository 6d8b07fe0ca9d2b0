-- The same as the newest layout's.
/*INCLUI D130 DE 018*/
