SELECT /*+ RULE */ T.*,
{{resultado_sintetico}}
{{cabecalho}}
  FROM (SELECT G.*,
{{gerais_sintetico}},
               SUM(G.DESPESAS_ACESSORIAS_SOMA) OVER () DESP_ACESSORIAS_GERAL,
               ROUND(ROUND(SUM(G.{{LIQUIDO_SOMADO}}) OVER (), 3), G.DECIMAIS) TOTAL_VENDA_LIQUIDA_GERAL,
               ROUND(SUM(G.PRAZO_SOMA) OVER (PARTITION BY G.CODIGO_PRODUTO)
                     / NULLIF(SUM(G.PRAZO_QUANTIDADE) OVER (PARTITION BY G.CODIGO_PRODUTO), 0)) PRAZO_MEDIO
          FROM (SELECT {{chaves_venda}},
{{medias_grupo(M.LIQUIDO)}}
                  FROM ({{medidas_venda}}) M
                 GROUP BY {{chaves_venda}}) G) T
 -- Then every further group key: no two rows tie.
 ORDER BY T.CODIGO_PRODUTO, {{tabela_preco(T)}}T.DESCRICAO_PRODUTO, {{desempate_venda(T)}}
