-- Readable messages for the database's errors, and the accounting check's findings.

-- Where the error's text contains the marker (the server's own wording or Oracle's code), the user
-- reads the message, %s replaced by what follows the marker on its line. "ORA-20nnn: text" and
-- messages the ERP raises itself are shown as they are.
CREATE FUNCTION nalvo.pkg_erro_mensagem_erro(bruto text) RETURNS text IMMUTABLE LANGUAGE plpgsql AS $$
DECLARE
  conhecido record;
  posicao integer;
  resto text;
BEGIN
  IF bruto IS NULL OR bruto = '' THEN RETURN 'Erro desconhecido no banco de dados.'; END IF;
  posicao := position('ORA-20' IN bruto);
  IF posicao > 0 AND substr(bruto, posicao + 9, 1) = ':' THEN
    resto := btrim(split_part(substr(bruto, posicao + 10), E'\n', 1), ' .');
    IF resto <> '' THEN RETURN resto; END IF;
  END IF;
  FOR conhecido IN SELECT * FROM (VALUES
      (1, 'duplicate key value violates unique constraint ', 'Registro duplicado: já existe um registro com o mesmo valor em %s.'),
      (2, 'ORA-00001', 'Registro duplicado: já existe um registro com a mesma chave.'),
      (3, 'violates not-null constraint', 'Um campo obrigatório não foi informado.'),
      (4, 'ORA-01400', 'Um campo obrigatório não foi informado.'),
      (5, 'is still referenced from table', 'Operação não permitida: o registro está ligado a outros registros.'),
      (6, 'violates foreign key constraint', 'Operação não permitida: o registro de referência não existe.'),
      (7, 'ORA-02291', 'Operação não permitida: o registro de referência não existe.'),
      (8, 'ORA-02292', 'Operação não permitida: o registro está ligado a outros registros.'),
      (9, 'violates check constraint ', 'Valor não permitido (regra %s).'),
      (10, 'ORA-02290', 'Valor não permitido por uma regra do banco de dados.'),
      (11, 'division by zero', 'Divisão por zero: um total usado como divisor é zero.'),
      (12, 'ORA-01476', 'Divisão por zero: um total usado como divisor é zero.'),
      (13, 'ORA-00942', 'A tabela ou visão não existe no banco de dados.'),
      (14, 'ORA-00904', 'Nome de coluna inválido.'),
      (15, 'invalid input syntax for type numeric', 'Número inválido.'),
      (16, 'ORA-01722', 'Número inválido.'),
      (17, 'ORA-01858', 'Data inválida: informe a data no formato dd/mm/aaaa.'),
      (18, 'ORA-01843', 'Data inválida: mês inválido.'),
      (19, 'ORA-01847', 'Data inválida: dia inválido para o mês.'),
      (20, 'could not obtain lock', 'O registro está bloqueado por outro usuário. Tente novamente.'),
      (21, 'ORA-00054', 'O registro está bloqueado por outro usuário. Tente novamente.'),
      (22, 'deadlock detected', 'Conflito de bloqueio entre usuários (deadlock). Tente novamente.'),
      (23, 'ORA-00060', 'Conflito de bloqueio entre usuários (deadlock). Tente novamente.'),
      (24, 'read-only transaction', 'O banco de dados está aberto somente para leitura.'),
      (25, 'permission denied', 'Privilégios insuficientes para esta operação.'),
      (26, 'ORA-01031', 'Privilégios insuficientes para esta operação.'),
      (27, 'Lost the connection to the database server', 'A conexão com o banco de dados foi perdida.'),
      (28, 'ORA-03113', 'A conexão com o banco de dados foi perdida.'),
      (29, 'ORA-03114', 'Não há conexão com o banco de dados.'),
      (30, 'syntax error', 'Erro de sintaxe no comando SQL.'),
      (31, 'ORA-00933', 'Erro de sintaxe no comando SQL.'),
      (32, 'ORA-01426', 'Estouro numérico: um valor passa do limite de um número.')) AS t(ordem, marca, mensagem) ORDER BY ordem
  LOOP
    posicao := position(lower(conhecido.marca) IN lower(bruto));
    IF posicao > 0 THEN
      resto := btrim(split_part(substr(bruto, posicao + length(conhecido.marca)), E'\n', 1), ' .');
      RETURN replace(conhecido.mensagem, '%s', resto);
    END IF;
  END LOOP;
  posicao := position('ORA-' IN bruto);
  IF posicao > 0 THEN
    RETURN 'Erro do banco de dados (' || substr(bruto, posicao, 9) || '): ' ||
           btrim(split_part(substr(bruto, posicao + 10), E'\n', 1), ' .');
  END IF;
  RETURN 'Erro no banco de dados: ' || btrim(split_part(bruto, E'\n', 1), ' .') || '.';
END
$$;

-- The accounting check's findings wait in the session until they are recorded or forgotten. The check
-- refuses the entry that had them, and the server undoes all that the refused statement wrote (it has
-- no autonomous transactions), so they wait outside it: in a pipe of the session's own (orafce keeps
-- its pipes in shared memory, untouched by a rollback), each finding a row of the findings table as text.
CREATE FUNCTION nalvo_fis.inconsistencias_de(sessao text) RETURNS text IMMUTABLE LANGUAGE sql AS $$
  SELECT 'nalvo_ctb_' || sessao
$$;

CREATE FUNCTION nalvo_fis.inconsistencias_pendentes() RETURNS text STABLE LANGUAGE plpgsql AS $$
BEGIN
  RETURN nalvo_fis.inconsistencias_de(nalvo.sessao_atual());
END
$$;

CREATE FUNCTION nalvo_fis.pkg_inconsistencia_contabil_registra_inconsistencia(
    empresa numeric, dia oracle.date, chave numeric, especie text, documento text, descricao text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  esquecido varchar;
BEGIN
  -- The server has room for a few dozen pipes: those of sessions that have ended go first.
  FOR esquecido IN
    SELECT name FROM dbms_pipe.db_pipes
    WHERE starts_with(name, nalvo_fis.inconsistencias_de(''))
      AND name NOT IN (SELECT nalvo_fis.inconsistencias_de(nalvo.sessao_de(pid)) FROM pg_catalog.pg_stat_activity)
  LOOP
    PERFORM dbms_pipe.remove_pipe(esquecido);
  END LOOP;
  PERFORM dbms_pipe.pack_message(
    ROW(empresa, dia, chave, especie, documento, descricao)::nalvo_fis.inconsistencia_contabilizacao::text);
  IF dbms_pipe.send_message(nalvo_fis.inconsistencias_pendentes(), 0) <> 0 THEN
    RAISE EXCEPTION 'CTB_ONLINE: não foi possível guardar a inconsistência contábil';
  END IF;
END
$$;

CREATE FUNCTION nalvo_fis.pkg_inconsistencia_contabil_grava_inconsistencia() RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  pendentes text := nalvo_fis.inconsistencias_pendentes();
  achado nalvo_fis.inconsistencia_contabilizacao;
BEGIN
  WHILE dbms_pipe.receive_message(pendentes, 0) = 0 LOOP
    achado := dbms_pipe.unpack_message_text()::nalvo_fis.inconsistencia_contabilizacao;
    INSERT INTO nalvo_fis.inconsistencia_contabilizacao SELECT achado.*;
  END LOOP;
  PERFORM dbms_pipe.remove_pipe(pendentes);
END
$$;

CREATE FUNCTION nalvo_fis.pkg_inconsistencia_contabil_zera_inconsistencia() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM dbms_pipe.remove_pipe(nalvo_fis.inconsistencias_pendentes());
END
$$;

-- The online accounting check: an entry without both accounts is refused and its finding kept in the
-- session.
CREATE FUNCTION nalvo_fis.lancamento_contabil_ctb_online() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.conta_debito IS NULL OR NEW.conta_credito IS NULL THEN
    PERFORM nalvo_fis.pkg_inconsistencia_contabil_registra_inconsistencia(NEW.codigo_empresa, NEW.data,
      NEW.chave, NEW.especie, NEW.documento,
      'Lançamento sem conta ' || CASE WHEN NEW.conta_debito IS NULL THEN 'de débito' ELSE 'de crédito' END);
    RAISE EXCEPTION 'CTB_ONLINE: lançamento contábil inconsistente';
  END IF;
  RETURN NEW;
END
$$;

CREATE TRIGGER lancamento_contabil_ctb_online BEFORE INSERT ON nalvo_fis.lancamento_contabil
  FOR EACH ROW EXECUTE FUNCTION nalvo_fis.lancamento_contabil_ctb_online();
