SELECT
{{somas_venda(_GERAL)}},
                       SUM(ROUND(G.COMISSAO_SOMA, 3)) COMISSAO_SOMA_GERAL,
                       SUM(G.DESPESAS_ACESSORIAS_SOMA) DESPESAS_ACESSORIAS_SOMA_GERAL,
                       -- The period's net as a statement sums it: the group nets or the item nets.
                       SUM(G.VENDA_LIQUIDA) VENDA_LIQUIDA_GERAL,
                       SUM(G.VENDA_LIQUIDA3) VENDA_LIQUIDA3_GERAL
                  FROM G
