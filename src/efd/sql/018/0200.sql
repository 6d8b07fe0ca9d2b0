-- As layout 010 writes it (the layouts between write it their own way).
/*INCLUI 0200 DE 010*/
