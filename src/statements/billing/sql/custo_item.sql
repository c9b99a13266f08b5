-- The average cost is kept in the national currency, whatever the item's: it takes the factor
-- from the national currency into the chosen one, at the billing date's quote when filtering.
NVL(CASE WHEN :FILTRA_MOEDA = 1
         THEN NALVO_FIN.CONVERSAO_MOEDAS2(CF.MOEDA_NACIONAL, :CODIGO_MOEDA, RVF.DATA_FATURAMENTO, NULL)
         ELSE NALVO_FIN.CONVERSAO_MOEDAS2(CF.MOEDA_NACIONAL, :CODIGO_MOEDA, :DATA_COTACAO, :VALOR_COTACAO) END
    * NALVO_MAT.CUSTO_MEDIO_COMPOSTO(RVF.SEQUENCIAL_PRODUTO, RVF.DATA_FATURAMENTO, RVF.CODIGO_EMPRESA,
                                     :CODIGO_ALMOXARIFADO, RVF.QUANTIDADE_PESO), 0)
