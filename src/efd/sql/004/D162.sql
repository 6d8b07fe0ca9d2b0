-- The same as the newest layout's.
/*INCLUI D162 DE 018*/
