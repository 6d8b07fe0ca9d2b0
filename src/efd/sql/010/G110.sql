-- As layout 004 writes it (the layouts between write it their own way).
/*INCLUI G110 DE 004*/
