-- The grouped sales, read by the rows below and by the sums of each product and of the period.
WITH G AS (SELECT {{chaves_venda}},
{{medias_grupo(M.LIQUIDO)}}
             FROM ({{medidas_venda}}) M
            GROUP BY {{chaves_venda}})
SELECT /*+ RULE */ T.*,
{{resultado_sintetico}}
{{cabecalho}}
  FROM (SELECT G.*,
{{gerais_sintetico}},
               P.DESPESAS_ACESSORIAS_SOMA_GERAL DESP_ACESSORIAS_GERAL,
               ROUND(ROUND(P.{{LIQUIDO_SOMADO}}_GERAL, 3), G.DECIMAIS) TOTAL_VENDA_LIQUIDA_GERAL,
               ROUND(I.PRAZO_SOMA_PRODUTO / NULLIF(I.PRAZO_QUANTIDADE_PRODUTO, 0)) PRAZO_MEDIO
          -- Each sum over a product or the period taken once and joined to the rows it covers.
          FROM G
          JOIN (SELECT G.CODIGO_PRODUTO PRODUTO_SOMADO,
                       SUM(G.PRAZO_SOMA) PRAZO_SOMA_PRODUTO,
                       SUM(G.PRAZO_QUANTIDADE) PRAZO_QUANTIDADE_PRODUTO
                  FROM G
                 GROUP BY G.CODIGO_PRODUTO) I
            ON I.PRODUTO_SOMADO = G.CODIGO_PRODUTO
          CROSS JOIN ({{somas_periodo}}) P) T
 ORDER BY T.CODIGO_PRODUTO, T.NUMERO_TABELA
