-- The database's clock (Oracle's SYSDATE): the server's local time without fractions, unless a
-- test has fixed it with the one row of norva.relogio_teste. Only the owner of the database
-- writes that table: a user's session cannot move the clock of the audit rows.
CREATE TABLE norva.relogio_teste (
  momento timestamp(0) NOT NULL,
  unico boolean NOT NULL DEFAULT true UNIQUE CHECK (unico)
);
REVOKE ALL ON norva.relogio_teste FROM PUBLIC;

CREATE FUNCTION norva.sysdate() RETURNS timestamp(0)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT coalesce((SELECT momento FROM norva.relogio_teste), localtimestamp(0))
$$;
GRANT EXECUTE ON FUNCTION norva.sysdate() TO PUBLIC;
