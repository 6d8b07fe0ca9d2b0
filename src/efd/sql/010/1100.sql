-- 010: the invoice's sales order and bill-of-lading date stand for the export declaration, and
-- every export carries its registration, as the older layouts write them.
SELECT y.* FROM (
/*INCLUI 1100 DE 009*/
) y ORDER BY y.chave
