-- As layouts 010 to 012 read it, one line per possession and third party (013 and 014 read it their own way).
/*INCLUI K200 DE 010*/
