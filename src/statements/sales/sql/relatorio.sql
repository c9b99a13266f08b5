-- The grouped sales, read by the rows below and by the sums of each group, date and period.
WITH G AS (SELECT M.EMPRESA, M.DATA_GRUPO DATA_FATURAMENTO, M.CODIGO_QUEBRA, M.DESCRICAO_QUEBRA,
                    M.CODIGO_PRODUTO,
                    M.DESCRICAO_PRODUTO,
                    M.UNIDADE,
{{soma_vendas(ROUND(SUM(M.CUSTO_TOTAL), 3))}}
               FROM (SELECT I.*, CASE WHEN :AGRUPAR_FATURAMENTO = 1 THEN I.DATA_FATURAMENTO
                                 ELSE TO_DATE('01/01/1800') END DATA_GRUPO
                       FROM ({{medidas_item}}) I) M
              GROUP BY M.EMPRESA, M.DATA_GRUPO, M.CODIGO_QUEBRA, M.DESCRICAO_QUEBRA, M.CODIGO_PRODUTO,
                       M.DESCRICAO_PRODUTO, M.UNIDADE)
SELECT W.*,
{{cabecalho}},
{{cabecalho_agente_nome}},
{{cabecalho_cliente_nome}}
  FROM (SELECT G.EMPRESA, G.DATA_FATURAMENTO, G.CODIGO_QUEBRA, G.DESCRICAO_QUEBRA,
               CASE :QUEBRA WHEN 0 THEN 'Cliente: ' || G.CODIGO_QUEBRA || ' - ' || G.DESCRICAO_QUEBRA
                            WHEN 1 THEN 'Estado: ' || G.DESCRICAO_QUEBRA
                            WHEN 2 THEN 'Cfop: ' || G.DESCRICAO_QUEBRA
                            ELSE 'Agente: ' || G.CODIGO_QUEBRA || ' - ' || G.DESCRICAO_QUEBRA END DESCRICAO_GRUPO_QUEBRA,
               TO_NUMBER(G.CODIGO_PRODUTO) CODIGO_PRODUTO,
               G.DESCRICAO_PRODUTO,
               G.UNIDADE,
               G.CUSTO,
               G.CUSTO_TOTAL,
               G.QUANTIDADE,
               G.PESO,
               G.SOMA_QUANTIDADE_QUEBRA QUANTIDADE_GERAL_AGENTE,
               G.SOMA_QUANTIDADE_DATA QUANTIDADE_GERAL_DATA,
               G.SOMA_QUANTIDADE QUANTIDADE_GERAL,
               G.SOMA_PESO_QUEBRA PESO_GERAL_AGENTE,
               G.SOMA_PESO_DATA PESO_GERAL_DATA,
               G.SOMA_PESO PESO_GERAL,
               CASE WHEN G.SOMA_QUANTIDADE_DATA = 0
                      OR G.SOMA_PESO = 0 OR G.SOMA_QUANTIDADE = 0 THEN 0
                    ELSE ROUND(G.SOMA_PESO_DATA / G.SOMA_QUANTIDADE_DATA, 3) END PESO_MEDIO_GERAL_DATA,
               G.PRECO,
               CASE WHEN G.SOMA_VENDA_BRUTA_ITENS = 0
                      OR DECODE(G.UNIDADE, 'KG', G.SOMA_PESO, G.SOMA_QUANTIDADE) = 0
                      OR DECODE(G.UNIDADE, 'KG', G.SOMA_PESO_QUEBRA, G.SOMA_QUANTIDADE_QUEBRA) = 0 THEN 0
                    ELSE ROUND(G.SOMA_VENDA_BRUTA_ITENS_QUEBRA
                               / DECODE(G.UNIDADE, 'KG', G.SOMA_PESO_QUEBRA, G.SOMA_QUANTIDADE_QUEBRA), 3) END PRECO_GERAL_AGENTE,
               CASE WHEN G.SOMA_VENDA_BRUTA_ITENS_DATA = 0
                      OR DECODE(G.UNIDADE, 'KG', G.SOMA_PESO_DATA, G.SOMA_QUANTIDADE_DATA) = 0 THEN 0
                    ELSE ROUND(G.SOMA_VENDA_BRUTA_ITENS_DATA
                               / DECODE(G.UNIDADE, 'KG', G.SOMA_PESO_DATA, G.SOMA_QUANTIDADE_DATA), 3) END PRECO_GERAL_DATA,
               G.VENDA_BRUTA,
               G.SOMA_VENDA_BRUTA_ITENS_QUEBRA VENDA_BRUTA_GERAL_AGENTE,
               G.SOMA_VENDA_BRUTA_ITENS_DATA VENDA_BRUTA_GERAL_DATA,
               G.SOMA_VENDA_BRUTA_ITENS VENDA_BRUTA_GERAL,
               G.FRETE,
               G.SOMA_FRETE_QUEBRA FRETE_GERAL_AGENTE,
               G.SOMA_FRETE_DATA FRETE_GERAL_DATA,
               G.SOMA_FRETE FRETE_GERAL,
               G.COMISSAO,
               -- The group footers print these from the group's last row, whatever its own commission.
               ROUND(G.SOMA_COMISSAO_QUEBRA, 3) COMISSAO_GERAL_AGENTE,
               ROUND(G.SOMA_COMISSAO_DATA, 3) COMISSAO_GERAL_DATA,
               ROUND(G.SOMA_COMISSAO, 3) COMISSAO_GERAL,
               G.ICMS,
               G.SOMA_ICMS_QUEBRA ICMS_GERAL_AGENTE,
               G.SOMA_ICMS_DATA ICMS_GERAL_DATA,
               G.SOMA_ICMS ICMS_GERAL,
               G.STIPI,
               G.SOMA_STIPI_QUEBRA STIPI_GERAL_AGENTE,
               G.SOMA_STIPI_DATA STIPI_GERAL_DATA,
               G.SOMA_STIPI STIPI_GERAL,
               G.PIS_COFINS,
               G.SOMA_PIS_COFINS_QUEBRA PIS_COFINS_GERAL_AGENTE,
               G.SOMA_PIS_COFINS_DATA PIS_COFINS_GERAL_DATA,
               G.SOMA_PIS_COFINS PIS_COFINS_GERAL,
               G.DESCONTO,
               G.SOMA_DESCONTO_QUEBRA DESCONTO_GERAL_AGENTE,
               G.SOMA_DESCONTO_DATA DESCONTO_GERAL_DATA,
               G.SOMA_DESCONTO DESCONTO_GERAL,
               G.DESPESAS_ACESSORIAS,
               G.SOMA_DESPESAS_ACESSORIAS_QUEBRA DESP_ACESSORIAS_GERAL_AGENTE,
               G.SOMA_DESPESAS_ACESSORIAS_DATA DESP_ACESSORIAS_GERAL_DATA,
               G.SOMA_DESPESAS_ACESSORIAS DESPESAS_ACESSORIAS_GERAL,
               G.VENDA_LIQUIDA,
               G.PRAZO_MEDIO,
               ROUND(G.SOMA_PRAZO_SOMA_QUEBRA / NULLIF(G.SOMA_PRAZO_QUANTIDADE_QUEBRA, 0)) PRAZO_MEDIO_GERAL_AGENTE,
               ROUND(G.SOMA_PRAZO_SOMA_DATA / NULLIF(G.SOMA_PRAZO_QUANTIDADE_DATA, 0)) PRAZO_MEDIO_GERAL_DATA,
               ROUND(G.SOMA_PRAZO_SOMA / NULLIF(G.SOMA_PRAZO_QUANTIDADE, 0)) PRAZO_MEDIO_GERAL,
{{liquido_unitario}},
               ROUND(G.SOMA_VENDA_LIQUIDA_QUEBRA, 3) VENDA_LIQUIDA_AGENTE,
               CASE WHEN DECODE(G.UNIDADE, 'KG', G.SOMA_PESO_QUEBRA, G.SOMA_QUANTIDADE_QUEBRA) = 0 THEN 0
                    ELSE ROUND(G.SOMA_VENDA_LIQUIDA_QUEBRA
                               / DECODE(G.UNIDADE, 'KG', G.SOMA_PESO_QUEBRA, G.SOMA_QUANTIDADE_QUEBRA), 3) END VENDA_LIQUIDA_UNITARIO_AGENTE,
               CASE WHEN G.SOMA_VENDA_LIQUIDA_DATA = 0 THEN 0
                    ELSE ROUND(G.SOMA_VENDA_LIQUIDA_DATA
                               / NULLIF(DECODE(G.UNIDADE, 'KG', G.SOMA_PESO_DATA, G.SOMA_QUANTIDADE_DATA), 0), 3) END VENDA_LIQUIDA_DATA,
               ROUND(G.SOMA_VENDA_LIQUIDA
                     / NULLIF(DECODE(G.UNIDADE, 'KG', G.SOMA_PESO, G.SOMA_QUANTIDADE), 0), 3) VENDA_LIQUIDA_GERAL,
               ROUND(G.SOMA_VENDA_LIQUIDA_DATA, 3) TOTAL_VENDA_LIQUIDA_DATA,
               ROUND(G.SOMA_VENDA_LIQUIDA, 3) TOTAL_VENDA_LIQUIDA_GERAL,
               CASE WHEN G.SOMA_CUSTO_TOTAL_QUEBRA = 0 THEN 0
                    ELSE G.SOMA_CUSTO_TOTAL_QUEBRA
                         / NULLIF(DECODE(G.UNIDADE, 'KG', G.SOMA_PESO_QUEBRA, G.SOMA_QUANTIDADE_QUEBRA), 0) END CUSTO_GERAL_AGENTE,
               CASE WHEN G.SOMA_CUSTO_TOTAL_DATA = 0 THEN 0
                    ELSE G.SOMA_CUSTO_TOTAL_DATA
                         / NULLIF(DECODE(G.UNIDADE, 'KG', G.SOMA_PESO_DATA, G.SOMA_QUANTIDADE_DATA), 0) END CUSTO_GERAL_DATA,
               G.SOMA_CUSTO_TOTAL
                 / NULLIF(DECODE(G.UNIDADE, 'KG', G.SOMA_PESO, G.SOMA_QUANTIDADE), 0) CUSTO_GERAL,
               G.SOMA_CUSTO_TOTAL_DATA CUSTO_TOTAL_GERAL_DATA,
               G.SOMA_CUSTO_TOTAL CUSTO_TOTAL_GERAL,
               G.SOMA_APURACAO_QUEBRA APURACAO_GERAL_AGENTE,
               CASE WHEN G.VENDA_LIQUIDA = 0 THEN 0 ELSE G.VENDA_LIQUIDA - G.CUSTO_TOTAL END LUCRO_TOTAL,
               CASE WHEN G.SOMA_VENDA_LIQUIDA_DATA = 0 THEN 0
                    ELSE G.SOMA_VENDA_LIQUIDA_DATA - G.SOMA_CUSTO_TOTAL_DATA END LUCRO_TOTAL_DATA,
               CASE WHEN G.BASE = 0 THEN 0
                    ELSE (CASE WHEN G.VENDA_LIQUIDA = 0 THEN 0 ELSE G.VENDA_LIQUIDA - G.BASE * G.CUSTO END) / G.BASE END LUCRO_UNITARIO,
               CASE WHEN G.SOMA_BASE_QUEBRA = 0 THEN 0
                    ELSE (CASE WHEN G.SOMA_VENDA_LIQUIDA_QUEBRA = 0 THEN 0
                               ELSE G.SOMA_VENDA_LIQUIDA_QUEBRA - G.SOMA_CUSTO_TOTAL_QUEBRA END)
                         / G.SOMA_BASE_QUEBRA END LUCRO_UNITARIO_AGENTE,
               CASE WHEN G.SOMA_BASE_DATA = 0 THEN 0
                    ELSE (CASE WHEN G.SOMA_VENDA_LIQUIDA_DATA = 0 THEN 0
                               ELSE G.SOMA_VENDA_LIQUIDA_DATA - G.SOMA_CUSTO_TOTAL_DATA END)
                         / G.SOMA_BASE_DATA END LUCRO_UNITARIO_DATA,
               CASE WHEN G.SOMA_BASE_QUEBRA = 0 THEN 0
                    ELSE (CASE WHEN G.SOMA_VENDA_LIQUIDA_QUEBRA = 0 THEN 0
                               ELSE G.SOMA_VENDA_LIQUIDA - G.SOMA_CUSTO_TOTAL END)
                         / NULLIF(G.SOMA_BASE, 0) END LUCRO_UNITARIO_GERAL,
               CASE WHEN G.VENDA_BRUTA = 0 THEN 0
                    ELSE ROUND(G.VENDA_LIQUIDA - ROUND(G.CUSTO_TOTAL, 3), 3) / G.VENDA_BRUTA * 100 END PERCENTUAL_LUCRO_TOTAL,
               CASE WHEN G.SOMA_VENDA_LIQUIDA_QUEBRA = 0 THEN 0
                    ELSE (ROUND(G.SOMA_VENDA_LIQUIDA_QUEBRA, 3) - ROUND(G.SOMA_CUSTO_TOTAL_QUEBRA, 3))
                         / NULLIF(G.SOMA_VENDA_BRUTA_QUEBRA, 0) * 100 END PERCENTUAL_LUCRO_TOTAL_AGENTE,
               CASE WHEN G.SOMA_VENDA_LIQUIDA_DATA = 0 THEN 0
                    ELSE (ROUND(G.SOMA_VENDA_LIQUIDA_DATA, 3) - ROUND(G.SOMA_CUSTO_TOTAL_DATA, 3))
                         / NULLIF(G.SOMA_VENDA_BRUTA_DATA, 0) * 100 END PERCENTUAL_LUCRO_TOTAL_DATA,
               CASE WHEN G.SOMA_VENDA_BRUTA = 0 THEN 0
                    ELSE (G.SOMA_VENDA_LIQUIDA - G.SOMA_CUSTO_TOTAL)
                         / G.SOMA_VENDA_BRUTA * 100 END PERCENTUAL_LUCRO_TOTAL_GERAL
          -- Each sum over a group, a date or the period taken once and joined to the rows it covers:
          -- the figures above use them many times. A break with no code is a group of its own.
          FROM (SELECT G.*, Q.*, D.*, T.*
                  FROM G
                  JOIN (SELECT NVL(G.CODIGO_QUEBRA, -1) CHAVE_QUEBRA,
                               CASE WHEN G.CODIGO_QUEBRA IS NULL THEN 1 ELSE 0 END QUEBRA_NULA,
                               G.DATA_FATURAMENTO DATA_QUEBRA,
                               SUM(G.QUANTIDADE) SOMA_QUANTIDADE_QUEBRA,
                               SUM(G.PESO) SOMA_PESO_QUEBRA,
                               SUM(G.VENDA_BRUTA_ITENS) SOMA_VENDA_BRUTA_ITENS_QUEBRA,
                               SUM(G.FRETE) SOMA_FRETE_QUEBRA,
                               SUM(G.COMISSAO) SOMA_COMISSAO_QUEBRA,
                               SUM(G.ICMS) SOMA_ICMS_QUEBRA,
                               SUM(G.STIPI) SOMA_STIPI_QUEBRA,
                               SUM(G.PIS_COFINS) SOMA_PIS_COFINS_QUEBRA,
                               SUM(G.DESCONTO) SOMA_DESCONTO_QUEBRA,
                               SUM(G.DESPESAS_ACESSORIAS) SOMA_DESPESAS_ACESSORIAS_QUEBRA,
                               SUM(G.PRAZO_SOMA) SOMA_PRAZO_SOMA_QUEBRA,
                               SUM(G.PRAZO_QUANTIDADE) SOMA_PRAZO_QUANTIDADE_QUEBRA,
                               SUM(G.VENDA_LIQUIDA) SOMA_VENDA_LIQUIDA_QUEBRA,
                               SUM(G.CUSTO_TOTAL) SOMA_CUSTO_TOTAL_QUEBRA,
                               SUM(ROUND(G.VENDA_LIQUIDA, 3) - ROUND(G.CUSTO_TOTAL, 3)) SOMA_APURACAO_QUEBRA,
                               SUM(G.BASE) SOMA_BASE_QUEBRA,
                               SUM(G.VENDA_BRUTA) SOMA_VENDA_BRUTA_QUEBRA
                          FROM G
                         GROUP BY NVL(G.CODIGO_QUEBRA, -1), CASE WHEN G.CODIGO_QUEBRA IS NULL THEN 1 ELSE 0 END,
                                  G.DATA_FATURAMENTO) Q
                    ON Q.CHAVE_QUEBRA = NVL(G.CODIGO_QUEBRA, -1)
                   AND Q.QUEBRA_NULA = CASE WHEN G.CODIGO_QUEBRA IS NULL THEN 1 ELSE 0 END
                   AND Q.DATA_QUEBRA = G.DATA_FATURAMENTO
                  JOIN (SELECT G.DATA_FATURAMENTO DATA_DIA,
                               SUM(G.QUANTIDADE) SOMA_QUANTIDADE_DATA,
                               SUM(G.PESO) SOMA_PESO_DATA,
                               SUM(G.VENDA_BRUTA_ITENS) SOMA_VENDA_BRUTA_ITENS_DATA,
                               SUM(G.FRETE) SOMA_FRETE_DATA,
                               SUM(G.COMISSAO) SOMA_COMISSAO_DATA,
                               SUM(G.ICMS) SOMA_ICMS_DATA,
                               SUM(G.STIPI) SOMA_STIPI_DATA,
                               SUM(G.PIS_COFINS) SOMA_PIS_COFINS_DATA,
                               SUM(G.DESCONTO) SOMA_DESCONTO_DATA,
                               SUM(G.DESPESAS_ACESSORIAS) SOMA_DESPESAS_ACESSORIAS_DATA,
                               SUM(G.PRAZO_SOMA) SOMA_PRAZO_SOMA_DATA,
                               SUM(G.PRAZO_QUANTIDADE) SOMA_PRAZO_QUANTIDADE_DATA,
                               SUM(G.VENDA_LIQUIDA) SOMA_VENDA_LIQUIDA_DATA,
                               SUM(G.CUSTO_TOTAL) SOMA_CUSTO_TOTAL_DATA,
                               SUM(G.BASE) SOMA_BASE_DATA,
                               SUM(G.VENDA_BRUTA) SOMA_VENDA_BRUTA_DATA
                          FROM G
                         GROUP BY G.DATA_FATURAMENTO) D
                    ON D.DATA_DIA = G.DATA_FATURAMENTO
                  CROSS JOIN (SELECT SUM(G.QUANTIDADE) SOMA_QUANTIDADE,
                                     SUM(G.PESO) SOMA_PESO,
                                     SUM(G.VENDA_BRUTA_ITENS) SOMA_VENDA_BRUTA_ITENS,
                                     SUM(G.FRETE) SOMA_FRETE,
                                     SUM(G.COMISSAO) SOMA_COMISSAO,
                                     SUM(G.ICMS) SOMA_ICMS,
                                     SUM(G.STIPI) SOMA_STIPI,
                                     SUM(G.PIS_COFINS) SOMA_PIS_COFINS,
                                     SUM(G.DESCONTO) SOMA_DESCONTO,
                                     SUM(G.DESPESAS_ACESSORIAS) SOMA_DESPESAS_ACESSORIAS,
                                     SUM(G.PRAZO_SOMA) SOMA_PRAZO_SOMA,
                                     SUM(G.PRAZO_QUANTIDADE) SOMA_PRAZO_QUANTIDADE,
                                     SUM(G.VENDA_LIQUIDA) SOMA_VENDA_LIQUIDA,
                                     SUM(G.CUSTO_TOTAL) SOMA_CUSTO_TOTAL,
                                     SUM(G.BASE) SOMA_BASE,
                                     SUM(G.VENDA_BRUTA) SOMA_VENDA_BRUTA
                                FROM G) T) G) W
 ORDER BY W.DATA_FATURAMENTO, W.DESCRICAO_QUEBRA, W.DESCRICAO_PRODUTO
