SELECT G.*,
       ROUND(G.COMISSAO_SOMA, G.DECIMAIS_COMISSAO) COMISSAO,
       ROUND(G.VENDA_LIQUIDA, 3) TOTAL_VENDA_LIQUIDA,
{{gerais_devolucao()}},
       -- The period's returned net: the billing statement counts it as the sales do (the item nets,
       -- deducting taxes and discount too), the customer edition sums the returns' own nets.
       ROUND(SUM(G.{{LIQUIDO_SOMADO}}) OVER (), 3) TOTAL_VENDA_LIQUIDA_GERAL,
       0 BONIFICACAO,
{{cabecalho}}
  FROM (SELECT {{chaves_devolucao}},
{{medias_grupo(M.LIQUIDO_DEVOLUCAO)}}
          FROM ({{medidas_devolucao}}) M
         GROUP BY {{chaves_devolucao}}) G
 -- Then every further group key: no two rows tie.
 ORDER BY G.DESCRICAO_TIPO, G.MOTIVO_DEVOLUCAO_BO, G.CODIGO_PRODUTO, {{tabela_preco(G)}}{{desempate_devolucao}}
