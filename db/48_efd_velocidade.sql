-- EFD speed: indexes the register queries' plans lean on.

-- Block K reads the orders that are not joint ones (coalesce(producao_conjunta, 0) = 0) per
-- K230 line: with the expression's own statistics the planner counts them right and reads the
-- batches once instead of once per order.
CREATE INDEX IF NOT EXISTS tabela_pcp_conjunta ON norva_pcp.tabela_pcp ((coalesce(producao_conjunta, 0)));
