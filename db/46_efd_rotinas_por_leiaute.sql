-- What the queries of layouts 3.0.1 to 3.0.3 call in the enterprise database: the IBGE code of a
-- state, the CT-e access key and the production orders of block K (package pkg_bloco_k).

-- IBGE code of a state.
CREATE FUNCTION norva.codigo_uf_ibge(p_uf text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT c FROM (VALUES ('RO', 11), ('AC', 12), ('AM', 13), ('RR', 14), ('PA', 15), ('AP', 16), ('TO', 17), ('MA', 21), ('PI', 22),
                        ('CE', 23), ('RN', 24), ('PB', 25), ('PE', 26), ('AL', 27), ('SE', 28), ('BA', 29), ('MG', 31), ('ES', 32),
                        ('RJ', 33), ('SP', 35), ('PR', 41), ('SC', 42), ('RS', 43), ('MS', 50), ('MT', 51), ('GO', 52), ('DF', 53)) x(uf, c)
   WHERE uf = upper(trim(p_uf)) $$;

-- Check digit of an access key: modulo 11 with weights 2 to 9 from the right, 0 for 10 and 11.
CREATE FUNCTION norva_nfe.digito_chave_acesso(p_base text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN r < 2 THEN '0' ELSE (11 - r)::text END
    FROM (SELECT sum(substr(p_base, length(p_base) - i + 1, 1)::int * (2 + (i - 1) % 8)) % 11 r
            FROM generate_series(1, length(p_base)) i) x $$;

-- The CT-e access key of a freight record: state, year and month of issue, the company's tax
-- number, model, series, number, normal issue, the record as the numeric code, check digit.
CREATE FUNCTION norva_nfe.chave_acesso_cte(p_uf numeric, p_emissao timestamp, p_empresa numeric, p_modelo text,
                                                      p_serie text, p_numero numeric, p_frete numeric) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT b || norva_nfe.digito_chave_acesso(b)
    FROM (SELECT lpad(p_uf::text, 2, '0') || to_char(p_emissao, 'YYMM') || lpad(norva.so_numero(e.cgc), 14, '0')
                 || lpad(coalesce(p_modelo, '57'), 2, '0') || lpad(coalesce(nullif(norva.so_numero(p_serie), ''), '0'), 3, '0')
                 || lpad(p_numero::text, 9, '0') || '1' || lpad((coalesce(p_frete, 0) % 100000000)::bigint::text, 8, '0') b
            FROM norva_fis.empresa e WHERE e.codigo_empresa = p_empresa) x $$;

-- Block K as layout 2.0.14 prepares it: the production orders of a period per order (all of them,
-- and those of the products made from a raw-material group, the offal), kept for an assessment.
CREATE TABLE norva_fis.bloco_k230 (
  id_apuracao_icms numeric(10) NOT NULL,
  id_tabela_pcp    numeric(10) NOT NULL,
  cod_item         varchar(60) NOT NULL,
  dt_ini_op        timestamp(0),
  dt_fin_op        timestamp(0),
  qtd_enc          numeric(15,3),
  PRIMARY KEY (id_apuracao_icms, id_tabela_pcp, cod_item)
);

-- Reads the module's production rows (installed after the stand-in: its body is checked when it runs).
SET check_function_bodies = off;
CREATE FUNCTION norva_fis_pkg_bloco_k.ppl_k230(p_data_inicial timestamp, p_data_final timestamp, p_codigo_empresa numeric)
RETURNS TABLE (id_tabela_pcp numeric, cod_item text, dt_ini_op timestamp, dt_fin_op timestamp, qtd_enc numeric)
LANGUAGE sql STABLE AS $$
  SELECT p.id_tabela_pcp, p.cod_item, min(p.inicio), max(p.fim), sum(p.qtde)
    FROM norva_fis.efd_producao(p_codigo_empresa, p_data_inicial, p_data_final, 'PRD', 0) p
   GROUP BY p.id_tabela_pcp, p.cod_item $$;
RESET check_function_bodies;
CREATE FUNCTION norva_fis_pkg_bloco_k.ppl_k230_miudos(p_data_inicial timestamp, p_data_final timestamp,
                                                                 p_codigo_empresa numeric)
RETURNS TABLE (id_tabela_pcp numeric, cod_item text, dt_ini_op timestamp, dt_fin_op timestamp, qtd_enc numeric)
LANGUAGE sql STABLE AS $$
  SELECT k.* FROM norva_fis_pkg_bloco_k.ppl_k230(p_data_inicial, p_data_final, p_codigo_empresa) k
   WHERE EXISTS (SELECT 1 FROM norva_ven.produto p JOIN norva_pcp.grupo_materia_prima g ON g.id_grupo = p.id_grupo
                  WHERE p.codigo_produto = k.cod_item) $$;
CREATE PROCEDURE norva_fis_pkg_bloco_k.grava_tabela_pcp(p_data_inicial timestamp, p_data_final timestamp,
                                                                   p_codigo_empresa numeric, p_id_apuracao_icms numeric)
LANGUAGE sql AS $$
  DELETE FROM norva_fis.bloco_k230 WHERE id_apuracao_icms = p_id_apuracao_icms;
  INSERT INTO norva_fis.bloco_k230 (id_apuracao_icms, id_tabela_pcp, cod_item, dt_ini_op, dt_fin_op, qtd_enc)
  SELECT p_id_apuracao_icms, k.id_tabela_pcp, k.cod_item, k.dt_ini_op, k.dt_fin_op, k.qtd_enc
    FROM norva_fis_pkg_bloco_k.ppl_k230(p_data_inicial, p_data_final, p_codigo_empresa) k;
$$;
