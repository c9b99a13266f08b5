SELECT G.*,
       -- The billing day as a date, whatever the grouping below made of it.
       TRUNC(G.DIA_FATURAMENTO, 'DD') DATA_FATURAMENTO,
       ROUND(G.COMISSAO_SOMA, G.DECIMAIS_COMISSAO) COMISSAO,
       ROUND(ROUND(G.VENDA_LIQUIDA, 3), G.DECIMAIS) TOTAL_VENDA_LIQUIDA,
       -- Running totals within the billing date, in the order the rows are listed.
{{gerais_devolucao(JANELA_DEVOLUCOES)}},
       ROUND(SUM(G.VENDA_LIQUIDA3) OVER ({{JANELA_DEVOLUCOES}}), 3) TOTAL_VENDA_LIQUIDA_GERAL,
{{cabecalho}}
  FROM (SELECT M.DIA_FATURAMENTO, {{chaves_devolucao}},
{{medias_grupo(M.LIQUIDO_DEVOLUCAO)}}
          FROM ({{medidas_devolucao}}) M
         GROUP BY M.DIA_FATURAMENTO, {{chaves_devolucao}}) G
 ORDER BY {{ordem_devolucoes}}
