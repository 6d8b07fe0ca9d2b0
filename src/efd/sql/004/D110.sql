-- The same as the newest layout's.
/*INCLUI D110 DE 018*/
