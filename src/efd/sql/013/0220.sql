-- As layout 002 writes it (the layouts between write it their own way).
/*INCLUI 0220 DE 002*/
