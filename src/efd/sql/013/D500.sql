-- As layout 002 writes it (the layouts between write it their own way).
/*INCLUI D500 DE 002*/
