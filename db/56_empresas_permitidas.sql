-- The companies the current user may work with (all of them when the user has no rows).
CREATE VIEW norva.empresas_permitidas AS
  SELECT e.codigo_empresa FROM norva_fis.empresa e WHERE norva.permissao_empresa(e.codigo_empresa) = 1;
