-- The filter echo of the analytic statement's rows, the same on each of them. The grouped
-- statement gives its dates as plain day numbers on the embedded database (they pass its sort),
-- and "+ 0" gives them so here too; on the server they stay dates either way.
SELECT H.USUARIO, H.P_ESTADO, H.P_CFOP, H.P_SEQUENCIAL_PEDIDO, H.P_CODIGO_PRODUTO, H.P_CODIGO_ALMOXARIFADO,
       H.P_DATA_INICIAL + 0 P_DATA_INICIAL,
       H.P_DATA_FINAL + 0 P_DATA_FINAL,
       H.P_CODIGO_REPRESENTANTE, H.P_CODIGO_CLIENTE
  FROM (SELECT {{cabecalho}},
{{cabecalho_agente_nome}},
{{cabecalho_cliente_nome}}
          FROM DUAL) H
