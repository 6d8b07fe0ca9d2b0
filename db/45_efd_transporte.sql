-- EFD block D: the freight records of transport documents (vehicle, cities, amounts).
CREATE TABLE IF NOT EXISTS norva_pec.frete_ctrc (
  id_frete_ctrc               numeric(10) PRIMARY KEY,
  data_emissao                timestamp(0),
  numero_ctrc                 varchar(15),
  sequencial_nota_saida_frete numeric(10),
  id_cidade_coleta            numeric(10),
  valor_total                 numeric(15,2)
);
ALTER TABLE norva_pec.frete_ctrc
  ADD COLUMN IF NOT EXISTS sequencial_nota_saida    numeric(10),
  ADD COLUMN IF NOT EXISTS id_cidade_entrega        numeric(10),
  ADD COLUMN IF NOT EXISTS placa                    varchar(10),
  ADD COLUMN IF NOT EXISTS uf_placa                 varchar(2),
  ADD COLUMN IF NOT EXISTS quempaga                 numeric(1),
  ADD COLUMN IF NOT EXISTS valor_sec_cat            numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_despesas           numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_pedagio            numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_outros             numeric(15,2),
  ADD COLUMN IF NOT EXISTS id_entidade_remetente    numeric(10),
  ADD COLUMN IF NOT EXISTS id_entidade_destinatario numeric(10);

-- A freight record's sender or recipient as D160 writes it: document number, state registration
-- (legal entities only, blank when exempt) and the IBGE code of its postal code's city, joined by "|".
CREATE OR REPLACE FUNCTION norva_fis.efd_parte_frete(p_id_entidade numeric) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT coalesce(substr(translate(coalesce(e.cnpj, e.cpf), '.-/ ', ''), 1, 14), '') || '|'
         || CASE WHEN e.tipo_pessoa = 'J' AND upper(trim(coalesce(e.rg_inscricao, e.inscricao_estadual))) <> 'ISENTO'
                 THEN coalesce(translate(coalesce(e.rg_inscricao, e.inscricao_estadual), '.-/ ', ''), '') ELSE '' END || '|'
         || coalesce(to_char(c.codigo_municipio_ibge, 'FM0000000'), '')
    FROM norva_ven.entidade e
    LEFT JOIN norva_fin.cep ce ON ce.cep = e.cep
    LEFT JOIN norva_fin.cidade c ON c.id_cidade = ce.codigo_cidade
   WHERE e.id_entidade = p_id_entidade);
END
$$;
