-- 2.0.14 and older: the freight records of the transport notes of model 07 alone, as the newer layouts.
/*INCLUI D120 DE 013*/
