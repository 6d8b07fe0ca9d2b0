-- The same as the newest layout's.
/*INCLUI D120 DE 018*/
