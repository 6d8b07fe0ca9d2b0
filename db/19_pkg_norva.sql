-- NORVA.PKG_NORVA, NORVA.PKG_ERRO, NORVA.SET_NLS_PARAMETERS and the text functions.

-- The session's current company.
CREATE FUNCTION norva_pkg_norva.get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT NULLIF(current_setting('norva.empresa', true), '')::numeric
$$;

CREATE PROCEDURE norva_pkg_norva.set_empresa(p_empresa numeric)
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('norva.empresa', p_empresa::text, false);
END $$;

-- Rights of the user who logged in (the session's user, whatever role the session has set): 1
-- forbids, Null allows.
CREATE FUNCTION norva_pkg_norva.get_no_insert() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT no_insert FROM norva.permissao_usuario WHERE usuario = upper(session_user) $$;
CREATE FUNCTION norva_pkg_norva.get_no_update() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT no_update FROM norva.permissao_usuario WHERE usuario = upper(session_user) $$;
CREATE FUNCTION norva_pkg_norva.get_no_delete() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT no_delete FROM norva.permissao_usuario WHERE usuario = upper(session_user) $$;

-- Session formats the module's SQL relies on.
CREATE PROCEDURE norva.set_nls_parameters()
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('DateStyle', 'ISO, DMY', false);
  PERFORM set_config('lc_numeric', 'C', false);
END $$;

-- SET ROLE NORVA_USER IDENTIFIED BY ...: the password is checked against the stored digest.
-- Runs with the owner's rights: its names are the system's own, whatever path the caller set.
CREATE FUNCTION norva.confere_senha_role(p_role text, p_senha text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT EXISTS (SELECT 1 FROM norva.senha_role
                  WHERE role_name = upper(p_role)
                    AND digest = encode(sha256(convert_to(p_senha, 'UTF8')), 'hex'))
$$;

-- Friendly texts for raw database messages: the first pattern that matches gives the text.
CREATE TABLE norva_pkg_erro.mensagem (
  ordem    numeric PRIMARY KEY,
  padrao   text NOT NULL,   -- a POSIX regular expression over the raw message
  mensagem text NOT NULL
);

INSERT INTO norva_pkg_erro.mensagem VALUES
  (10, 'duplicate key value violates unique constraint', 'Registro já cadastrado!'),
  (20, 'violates foreign key constraint .* on table', 'Registro possui dependentes e não pode ser excluído!'),
  (30, 'violates foreign key constraint', 'Registro relacionado não encontrado!'),
  (40, 'null value in column "([^"]*)"', 'Campo obrigatório não informado!'),
  (50, 'value too long for type', 'Valor maior que o tamanho do campo!'),
  (60, 'permission denied', 'Usuário sem permissão para esta operação!'),
  (70, 'could not obtain lock|deadlock detected', 'Registro em uso por outro usuário. Tente novamente.');

CREATE FUNCTION norva_pkg_erro.mensagem_erro(p_mensagem text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v text;
BEGIN
  IF p_mensagem IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT m.mensagem INTO v FROM norva_pkg_erro.mensagem m
   WHERE p_mensagem ~* m.padrao ORDER BY m.ordem LIMIT 1;
  RETURN coalesce(v, p_mensagem);
END $$;

-- Blank clean-up: tabs and line breaks become blanks, runs of blanks one blank, ends trimmed.
CREATE FUNCTION norva.retira_espacos(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT NULLIF(btrim(regexp_replace(translate(p, E'\t\r\n', '   '), ' {2,}', ' ', 'g')), '')
$$;

CREATE FUNCTION norva.retira_espacos_enter(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT norva.retira_espacos(p) $$;

-- Accented letters become plain ones; other characters stay.
CREATE FUNCTION norva.tira_acento(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT translate(p,
    'ÁÀÂÃÄÅáàâãäåÉÈÊËéèêëÍÌÎÏíìîïÓÒÔÕÖóòôõöÚÙÛÜúùûüÇçÑñÝýÿ',
    'AAAAAAaaaaaaEEEEeeeeIIIIiiiiOOOOOoooooUUUUuuuuCcNnYyy')
$$;

CREATE FUNCTION norva.sem_acento(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT norva.tira_acento(p) $$;

CREATE FUNCTION norva.so_numero(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT NULLIF(regexp_replace(p, '[^0-9]', '', 'g'), '') $$;

-- Whether the user who logged in may work with a company: 1 or 0.
CREATE FUNCTION norva.permissao_empresa(p_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN NOT EXISTS (SELECT 1 FROM norva.permissao_empresa_usuario WHERE usuario = upper(session_user)) THEN 1
           WHEN EXISTS (SELECT 1 FROM norva.permissao_empresa_usuario
                         WHERE usuario = upper(session_user) AND codigo_empresa = p_empresa) THEN 1
           ELSE 0 END
$$;

-- 11222333000181 -> 11.222.333/0001-81; other lengths are returned as given.
CREATE FUNCTION norva.formata_cnpj(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN length(d) = 14 THEN substr(d,1,2)||'.'||substr(d,3,3)||'.'||substr(d,6,3)||'/'||substr(d,9,4)||'-'||substr(d,13,2)
              WHEN length(d) = 11 THEN substr(d,1,3)||'.'||substr(d,4,3)||'.'||substr(d,7,3)||'-'||substr(d,10,2)
              ELSE p END
    FROM (SELECT regexp_replace(coalesce(p, ''), '[^0-9]', '', 'g') d) x
$$;

-- A person's RG or a company's state registration in its state's usual grouping.
CREATE FUNCTION norva.formata_rg_inscricao(p text, p_tipo_pessoa text, p_uf text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
           WHEN p IS NULL OR upper(btrim(p)) = 'ISENTO' THEN p
           WHEN p_tipo_pessoa = 'F' THEN p
           WHEN p_uf = 'SP' AND length(d) = 12 THEN substr(d,1,3)||'.'||substr(d,4,3)||'.'||substr(d,7,3)||'.'||substr(d,10,3)
           WHEN length(d) = 9 THEN substr(d,1,3)||'.'||substr(d,4,3)||'.'||substr(d,7,3)
           ELSE p END
    FROM (SELECT regexp_replace(p, '[^0-9]', '', 'g') d) x
$$;
