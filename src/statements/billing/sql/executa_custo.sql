BEGIN
  -- The purchase cost of each product ordered from 60 days before the period to its end: the mean
  -- price of the closed purchases of the period, or of the period widened to 30, 60 or 90 days
  -- before it when it has none. A 0 among the companies stands for every company.
  INSERT INTO NALVO.CLAUSULA_IN (CHAVE, NUMERO, CARACTER)
  SELECT 22, C.CUSTO, C.CODIGO_PRODUTO
    FROM (SELECT P.CODIGO_PRODUTO,
                 CASE WHEN E.QUANTIDADE_0 > 0 THEN E.VALOR_0 / NULLIF(E.QUANTIDADE_0, 0)
                      WHEN E.QUANTIDADE_30 > 0 THEN E.VALOR_30 / NULLIF(E.QUANTIDADE_30, 0)
                      WHEN E.QUANTIDADE_60 > 0 THEN E.VALOR_60 / NULLIF(E.QUANTIDADE_60, 0)
                      ELSE E.VALOR_90 / NULLIF(E.QUANTIDADE_90, 0) END CUSTO
            FROM (SELECT DISTINCT PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.CODIGO_MATERIAL
                    FROM NALVO_VEN.PEDIDO PE
                    JOIN NALVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO
                    JOIN NALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO
                   WHERE PE.DATA_EMISSAO >= TRUNC(TO_DATE(:P_DATA_INICIAL)) - 60
                     AND PE.DATA_EMISSAO < TRUNC(TO_DATE(:P_DATA_FINAL)) + 1
                     AND {{empresas_custo(PE.CODIGO_EMPRESA)}}) P
            JOIN (SELECT IE.CODIGO_MATERIAL,
                         {{compras_janela(0)}},
                         {{compras_janela(30)}},
                         {{compras_janela(60)}},
                         {{compras_janela(90)}}
                    FROM NALVO_MAT.NOTA_ENTRADA NE
                    JOIN NALVO_MAT.ITEM_ENTRADA IE ON IE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA
                    JOIN NALVO_MAT.CATEGORIA_NOTA_ENTRADA CE ON CE.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA
                   WHERE NE.SITUACAO = 'F'
                     AND IE.QUANTIDADE > 0
                     AND NE.DATA_ENTRADA >= TRUNC(TO_DATE(:P_DATA_INICIAL)) - 90
                     AND NE.DATA_ENTRADA < TRUNC(TO_DATE(:P_DATA_FINAL)) + 1
                     AND {{empresas_custo(NE.CODIGO_EMPRESA)}}
                   GROUP BY IE.CODIGO_MATERIAL) E ON E.CODIGO_MATERIAL = P.CODIGO_MATERIAL) C
   WHERE C.CUSTO > 0;
END;
