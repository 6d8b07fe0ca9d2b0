-- 2.0.14: what each K250 line consumed, as layout 010 reads it.
/*INCLUI K255 DE 010*/
