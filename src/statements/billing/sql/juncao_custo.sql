  -- The product's monthly costs in force on the billing date (each month's row holds until the next
  -- month that has one), read once for the companies chosen: the chosen warehouse's own (CA) and the
  -- company-wide one (CE); and, when filtering a currency, its quote in force on each billing date
  -- of the period (CQ).
  LEFT JOIN ({{custo_vigente(:CODIGO_ALMOXARIFADO)}}) CA ON {{custo_em_vigor(CA)}}
  LEFT JOIN ({{custo_vigente(0)}}) CE ON {{custo_em_vigor(CE)}}
  LEFT JOIN (SELECT D.DATA_FATURAMENTO, S.VALOR
               FROM (SELECT DISTINCT N.DATA_FATURAMENTO FROM NALVO_VEN.NOTA_SAIDA N
                      WHERE :FILTRA_MOEDA = 1
{{periodo(N.DATA_FATURAMENTO)}}) D
               JOIN (SELECT Q.DATA_COTACAO, Q.VALOR,
                            LEAD(Q.DATA_COTACAO) OVER (ORDER BY Q.DATA_COTACAO) DATA_SEGUINTE
                       FROM NALVO_FIN.COTACAO_INDICE Q
                      WHERE Q.CODIGO_INDICE = :CODIGO_MOEDA) S
                 ON S.DATA_COTACAO <= D.DATA_FATURAMENTO
                AND (S.DATA_SEGUINTE > D.DATA_FATURAMENTO OR S.DATA_SEGUINTE IS NULL)) CQ
         ON CQ.DATA_FATURAMENTO = RVF.DATA_FATURAMENTO
