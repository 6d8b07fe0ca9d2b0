-- As layout 010 writes it (the layouts between write it their own way).
/*INCLUI 0190 DE 010*/
