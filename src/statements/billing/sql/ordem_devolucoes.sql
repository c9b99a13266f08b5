G.DIA_FATURAMENTO, {{ordem_devolucoes_dia}}
