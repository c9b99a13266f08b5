-- The page header's filter echo as one row, with the returns' texts: a returns-only layout that
-- has no row to read it from still shows it.
SELECT
{{cabecalho}}
  FROM DUAL
