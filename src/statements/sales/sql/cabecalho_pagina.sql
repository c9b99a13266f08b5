-- The page header's filter echo of the returns-only layouts as one row, with the returns' texts:
-- with no return to read it from, it still shows.
SELECT {{cabecalho_devolucao}}
  FROM DUAL
