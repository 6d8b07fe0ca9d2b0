SELECT /*PRG# EFD0015*/ DISTINCT '0015' reg, uf_dest uf_st, inscricao_estadual_dest ie_st
  FROM norva_nfe.temp_inscricao_estadual_0015
 ORDER BY 2
