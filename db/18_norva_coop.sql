-- NORVA_COOP: the cooperative's rural properties.

-- Rural properties of the cooperative: the property an exit note or a point-of-sale sale went to.
CREATE TABLE norva_coop.propriedade_rural (
  id_propriedade_rural numeric(10) PRIMARY KEY,
  nome                 varchar(60) NOT NULL,
  uf                   varchar(2) NOT NULL,
  inscricao_produtor   varchar(20)
);
