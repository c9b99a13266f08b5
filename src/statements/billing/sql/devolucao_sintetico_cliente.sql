SELECT G.*,
       ROUND(G.COMISSAO_SOMA, 3) COMISSAO,
       ROUND(ROUND(G.VENDA_LIQUIDA, 3), G.DECIMAIS) TOTAL_VENDA_LIQUIDA,
{{gerais_devolucao()}},
       ROUND(ROUND(SUM(G.VENDA_LIQUIDA) OVER (), 3), G.DECIMAIS) TOTAL_VENDA_LIQUIDA_GERAL,
{{cabecalho}}
  FROM (SELECT M.DESCRICAO_CLIENTE, {{chaves_devolucao}},
{{medias_grupo(M.LIQUIDO_DEVOLUCAO)}}
          FROM ({{medidas_devolucao}}) M
         GROUP BY M.DESCRICAO_CLIENTE, {{chaves_devolucao}}) G
 -- Then every further group key: no two rows tie.
 ORDER BY G.DESCRICAO_TIPO, G.MOTIVO_DEVOLUCAO_BO, G.DESCRICAO_CLIENTE, G.CODIGO_PRODUTO, {{tabela_preco(G)}}
          {{desempate_devolucao}}
