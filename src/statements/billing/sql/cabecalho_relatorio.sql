-- The filter echo of the analytic statement's rows, the same on each of them but for the customer,
-- which the items give per row. It passes a sort as the statement's rows do: on the embedded
-- database its dates then come as the plain day numbers the statement gives; on the server they
-- stay dates either way.
SELECT {{cabecalho}}
  FROM DUAL
 ORDER BY USUARIO
