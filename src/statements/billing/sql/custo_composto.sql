-- The average cost joined for the item (juncao_custo), in the national currency: the warehouse's own
-- figure when it has one up to the billing date, else the company-wide one. The factor into the
-- chosen currency is the billing date's quote (joined) when filtering, else the one factor of the
-- request's quote, worked out once.
NVL(CASE WHEN :FILTRA_MOEDA = 1
         THEN CASE WHEN CF.MOEDA_NACIONAL = :CODIGO_MOEDA THEN 1 ELSE 1 / NULLIF(CQ.VALOR, 0) END
         ELSE (SELECT NALVO_FIN.CONVERSAO_MOEDAS2(N.MOEDA_NACIONAL, :CODIGO_MOEDA, :DATA_COTACAO, :VALOR_COTACAO)
                 FROM NALVO.CONFIG_NALVO N) END
    * COALESCE(CA.CUSTO_MEDIO, CE.CUSTO_MEDIO), 0)
