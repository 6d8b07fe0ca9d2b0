-- As layout 002 writes it (the layouts between write it their own way).
/*INCLUI 0190 DE 002*/
