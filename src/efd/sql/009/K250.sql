-- 2.0.14: the goods that came back from processing by others, as layout 010 reads them.
/*INCLUI K250 DE 010*/
