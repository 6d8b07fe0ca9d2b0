-- NORVA_GER: cost objects.

CREATE TABLE norva_ger.objeto_custo (
  codigo_objeto_custo varchar(60) PRIMARY KEY,
  descricao           varchar(100) NOT NULL,
  ativo               numeric(1) DEFAULT 1,
  data_criacao        timestamp(0)
);
