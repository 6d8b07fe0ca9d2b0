-- As layout 008 writes it (the layouts between write it their own way).
/*INCLUI 1400 DE 008*/
