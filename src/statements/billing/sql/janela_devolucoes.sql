PARTITION BY G.DIA_FATURAMENTO
                     ORDER BY {{ordem_devolucoes_dia}}
                     ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW
