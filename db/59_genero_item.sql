-- The genres of items (COD_GEN).
CREATE TABLE norva_fis.genero_item (
  id_genero_item  numeric(6) PRIMARY KEY,
  codigo_genero   varchar(2) NOT NULL,
  descricao       varchar(100)
);
