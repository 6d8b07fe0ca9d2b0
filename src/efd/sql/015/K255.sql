-- As layout 011 writes it (the layouts between write it their own way).
/*INCLUI K255 DE 011*/
