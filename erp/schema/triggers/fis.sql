-- The online accounting check of the embedded database: an entry without both accounts is refused and
-- its finding kept in the session.
CREATE TRIGGER LANCAMENTO_CONTABIL_CTB_ONLINE BEFORE INSERT ON LANCAMENTO_CONTABIL
WHEN NEW.CONTA_DEBITO IS NULL OR NEW.CONTA_CREDITO IS NULL
BEGIN
  SELECT PKG_INCONSISTENCIA_CONTABIL_REGISTRA_INCONSISTENCIA(NEW.CODIGO_EMPRESA, NEW.DATA, NEW.CHAVE,
    NEW.ESPECIE, NEW.DOCUMENTO, 'Lançamento sem conta ' ||
    CASE WHEN NEW.CONTA_DEBITO IS NULL THEN 'de débito' ELSE 'de crédito' END);
  SELECT RAISE(ABORT, 'CTB_ONLINE: lançamento contábil inconsistente');
END;
