  -- The figures the ERP's routines would look up for each item, read once per key and joined: the
  -- product's company-wide monthly cost in force on the date {{$1}} (each month's row holds until the
  -- next month that has one), for the companies chosen, and the load's freight with the weight of its invoices that were not
  -- cancelled, for the loads of the invoices billed or moved in the period (an item's own invoice is).
  LEFT JOIN (SELECT C.SEQUENCIAL_PRODUTO, C.CODIGO_EMPRESA, C.MES, C.CUSTO_MEDIO, C.CUSTO_MEDIO_CAPOTE,
                    LEAD(C.MES) OVER (PARTITION BY C.SEQUENCIAL_PRODUTO, C.CODIGO_EMPRESA ORDER BY C.MES) MES_SEGUINTE
               FROM NALVO_MAT.CUSTO_PRODUTO C
              WHERE C.CODIGO_ALMOXARIFADO = 0 AND {{empresas_escolhidas(C.CODIGO_EMPRESA)}}) CM ON CM.SEQUENCIAL_PRODUTO = RVF.SEQUENCIAL_PRODUTO
                                                AND CM.CODIGO_EMPRESA = RVF.CODIGO_EMPRESA
                                                AND CM.MES <= {{$1}}
                                                AND (CM.MES_SEGUINTE > {{$1}} OR CM.MES_SEGUINTE IS NULL)
  LEFT JOIN (SELECT N.SEQUENCIAL_ROMANEIO, SUM(I.QUANTIDADE_PESO) PESO_ROMANEIO
               FROM NALVO_VEN.NOTA_SAIDA N
               JOIN NALVO_NFE.ITEM_NOTA I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
              WHERE N.SITUACAO_NOTA <> 'C'
                AND N.SEQUENCIAL_ROMANEIO IN (SELECT P.SEQUENCIAL_ROMANEIO FROM NALVO_VEN.NOTA_SAIDA P
                                               WHERE (P.DATA_FATURAMENTO >= TRUNC(TO_DATE(:P_DATA_INICIAL))
                                                      AND P.DATA_FATURAMENTO <= TRUNC(TO_DATE(:P_DATA_FINAL)) + 0.99999)
                                                  OR (P.DATA_MOVIMENTO >= TRUNC(TO_DATE(:P_DATA_INICIAL))
                                                      AND P.DATA_MOVIMENTO <= TRUNC(TO_DATE(:P_DATA_FINAL)) + 0.99999))
              GROUP BY N.SEQUENCIAL_ROMANEIO) PR ON PR.SEQUENCIAL_ROMANEIO = RVF.SEQUENCIAL_ROMANEIO
  LEFT JOIN NALVO_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = RVF.SEQUENCIAL_ROMANEIO
