-- NALVO on the server: the session's company, national-language set-up, permissions, and the
-- IN-clause lists each session keeps to itself.

-- A key no other session has, now or later: the backend's process number repeats, its start does not.
CREATE FUNCTION nalvo.sessao_de(processo integer) RETURNS text STABLE LANGUAGE sql AS $$
  SELECT processo::text || '@' || extract(epoch FROM backend_start)::text
  FROM pg_catalog.pg_stat_activity WHERE pid = processo
$$;

-- The statements look the key up for every row they join to the IN-clause lists, so log-in
-- (SET_NLS_PARAMETERS) keeps it in the session's settings; a session that has not logged in, or whose
-- setting is not its own, works it out each time.
CREATE FUNCTION nalvo.sessao_atual() RETURNS text STABLE LANGUAGE sql AS $$
  SELECT CASE WHEN split_part(current_setting('nalvo.sessao', true), '@', 1) = pg_backend_pid()::text
              THEN current_setting('nalvo.sessao', true)
              ELSE nalvo.sessao_de(pg_backend_pid()) END
$$;

-- Oracle keeps the lists in a global temporary table; here every row carries its session's key and
-- NALVO.CLAUSULA_IN shows a session only its own rows (inserts and deletes go through the view).
CREATE UNLOGGED TABLE nalvo.clausula_in_sessao (
  sessao text NOT NULL DEFAULT nalvo.sessao_atual(),
  chave integer,
  numero numeric,
  data oracle.date,
  caracter varchar2(4000)
);
-- The statements look a list's values up by number or by text, some once per item row. (A text over
-- about 2,700 bytes is more than an index entry holds; the server refuses it with its own message.)
CREATE INDEX clausula_in_sessao_numero ON nalvo.clausula_in_sessao (sessao, chave, numero);
CREATE INDEX clausula_in_sessao_caracter ON nalvo.clausula_in_sessao (sessao, chave, caracter);
CREATE VIEW nalvo.clausula_in AS
  SELECT chave, numero, data, caracter FROM nalvo.clausula_in_sessao WHERE sessao = nalvo.sessao_atual();

-- The host's hand-over rows are its session's alone too: two workstations logging in at once must
-- not read or delete each other's parameters.
ALTER TABLE nalvo.nalvo_session RENAME TO nalvo_session_sessao;
ALTER TABLE nalvo.nalvo_session_sessao ADD COLUMN sessao text NOT NULL DEFAULT nalvo.sessao_atual();
CREATE VIEW nalvo.nalvo_session AS
  SELECT name, c_value, n_value, d_value FROM nalvo.nalvo_session_sessao WHERE sessao = nalvo.sessao_atual();

-- The current company lives in the session, as an Oracle package variable does.
CREATE FUNCTION nalvo.pkg_nalvo_get_empresa() RETURNS numeric STABLE LANGUAGE sql AS $$
  SELECT nullif(current_setting('nalvo.empresa', true), '')::numeric
$$;

CREATE FUNCTION nalvo.pkg_nalvo_set_empresa(codigo numeric) RETURNS void LANGUAGE sql AS $$
  SELECT set_config('nalvo.empresa', coalesce(codigo::text, ''), false)
$$;

-- At log-in: dates bound as text read as dd/mm/yyyy, Oracle's functions and DATE come first; the
-- lists of sessions that have ended are dropped (by a session that may write).
CREATE FUNCTION nalvo.set_nls_parameters() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('DateStyle', 'ISO, DMY', false);
  PERFORM set_config('search_path', 'oracle, public, pg_catalog', false);
  PERFORM set_config('nalvo.sessao', nalvo.sessao_de(pg_backend_pid()), false);
  IF current_setting('transaction_read_only') = 'off' THEN
    DELETE FROM nalvo.clausula_in_sessao WHERE sessao NOT IN (SELECT nalvo.sessao_de(pid) FROM pg_catalog.pg_stat_activity);
    DELETE FROM nalvo.nalvo_session_sessao WHERE sessao NOT IN (SELECT nalvo.sessao_de(pid) FROM pg_catalog.pg_stat_activity);
  END IF;
END
$$;

CREATE FUNCTION nalvo.permissao_empresa(codigo numeric) RETURNS integer STABLE LANGUAGE sql AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM nalvo.empresas_permitidas WHERE codigo_empresa = codigo) THEN 1
              ELSE 0 END
$$;
