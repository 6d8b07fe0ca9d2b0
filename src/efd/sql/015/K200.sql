-- As layout 009 reads it, one line per possession and third party (013 and 014 read it their own way).
/*INCLUI K200 DE 009*/
