SELECT I.CODIGO_INDICE, I.CIFRA || ' - ' || I.DESCRICAO MOEDA
  FROM NALVO_FIN.INDICE I
 WHERE I.CODIGO_INDICE IN (SELECT CASE WHEN K.CUSTO = 1 THEN CF.MOEDA_NACIONAL ELSE RVF.CODIGO_INDICE END
                             FROM NALVO_VEN.V_RELACAO_FATURAMENTO RVF
                            CROSS JOIN (SELECT 0 CUSTO FROM DUAL UNION ALL SELECT 1 CUSTO FROM DUAL) K
                            CROSS JOIN NALVO.CONFIG_NALVO CF
                            WHERE ((RVF.OPERACAO_CATEGORIA IN (:VENDAS, :TRANSFERENCIA)
                                    AND RVF.SITUACAO_NOTA NOT IN ('C', 'R')
{{filtro_categoria}})
                                   OR (RVF.OPERACAO_CATEGORIA = 'D'
                                       AND ((NVL(RVF.QUANTIDADE_DEVOLVIDA, 0) <> 0) OR (NVL(RVF.PESO_DEVOLVIDO, 0) <> 0)))
                                   OR RVF.OPERACAO_CATEGORIA = 'B')
{{filtros_item}}
{{pedido_opcional}}
{{cliente_opcional}})
   AND NALVO_FIN.CONVERSAO_MOEDAS2(I.CODIGO_INDICE, :CODIGO_MOEDA, :DATA_COTACAO, :VALOR_COTACAO) IS NULL
 ORDER BY I.CODIGO_INDICE
