-- As layout 005 writes it (the layouts between write it their own way).
/*INCLUI E110 DE 005*/
