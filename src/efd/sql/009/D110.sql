-- 2.0.14 and older: the items of the transport notes of model 07 alone, as the newer layouts.
/*INCLUI D110 DE 013*/
