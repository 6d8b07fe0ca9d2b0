-- As layout 006 writes it (the layouts between write it their own way).
/*INCLUI C113 DE 006*/
