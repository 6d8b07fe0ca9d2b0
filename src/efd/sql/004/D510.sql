-- The same as the newest layout's.
/*INCLUI D510 DE 018*/
