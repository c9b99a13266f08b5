SELECT T.*,
{{resultado_nivel(D)}},
{{resultado_nivel(L)}}
  FROM (SELECT D.*,
               NVL(:CUSTO_TOTAL_GERAL_V, 0) - NVL(D.CUSTO_TOTAL_GERAL_D, 0) CUSTO_TOTAL_GERAL_L,
               NVL(:QUANTIDADE_GERAL_V, 0) - NVL(D.QUANTIDADE_GERAL_D, 0) QUANTIDADE_GERAL_L,
               NVL(:PESO_GERAL_V, 0) - NVL(D.PESO_GERAL_D, 0) PESO_GERAL_L,
               NVL(:VENDA_BRUTA_GERAL_V, 0) - NVL(D.VENDA_BRUTA_GERAL_D, 0) VENDA_BRUTA_GERAL_L,
               NVL(:COMISSAO_GERAL_V, 0) - NVL(D.COMISSAO_GERAL_D, 0) COMISSAO_GERAL_L,
               NVL(:ICMS_GERAL_V, 0) - NVL(D.ICMS_GERAL_D, 0) ICMS_GERAL_L,
               NVL(:STIPI_GERAL_V, 0) - NVL(D.STIPI_GERAL_D, 0) STIPI_GERAL_L,
               NVL(:PIS_COFINS_GERAL_V, 0) - NVL(D.PIS_COFINS_GERAL_D, 0) PIS_COFINS_GERAL_L,
               NVL(:DESCONTO_GERAL_V, 0) - NVL(D.DESCONTO_GERAL_D, 0) DESCONTO_GERAL_L,
               NVL(:DESPESAS_ACESSORIAS_GERAL_V, 0) - NVL(D.DESPESAS_ACESSORIAS_GERAL_D, 0) DESPESAS_ACESSORIAS_GERAL_L,
               NVL(:TOTAL_VENDA_LIQUIDA_GERAL_V, 0) - NVL(D.TOTAL_VENDA_LIQUIDA_GERAL_D, 0) TOTAL_VENDA_LIQUIDA_GERAL_L,
               NVL(:FRETE_GERAL_V, 0) - NVL(D.FRETE_GERAL_D, 0) TOTAL_FRETE_GERAL_L
          -- One row for the returns and bonus shipments of every unit, all subtracted from the sales;
          -- its unit values divide by the weight or the quantity as the unit of the sales row the
          -- period's sales total is printed from. No row without returns and bonus shipments.
          FROM (SELECT :UNIDADE_V UNIDADE,
                       SUM(ROUND(M.CUSTO_TOTAL, 3)) CUSTO_TOTAL_GERAL_D,
                       SUM(M.QUANTIDADE) QUANTIDADE_GERAL_D,
                       SUM(M.PESO) PESO_GERAL_D,
                       SUM(ROUND(M.VENDA_BRUTA, 3)) VENDA_BRUTA_GERAL_D,
                       ROUND(SUM(M.COMISSAO), 3) COMISSAO_GERAL_D,
                       SUM(M.ICMS) ICMS_GERAL_D,
                       SUM(M.STIPI) STIPI_GERAL_D,
                       SUM(M.PIS_COFINS) PIS_COFINS_GERAL_D,
                       SUM(M.DESCONTO) DESCONTO_GERAL_D,
                       SUM(M.DESPESAS_ACESSORIAS) DESPESAS_ACESSORIAS_GERAL_D,
                       SUM(M.FRETE) FRETE_GERAL_D,
                       SUM(ROUND(M.LIQUIDO, 3)) TOTAL_VENDA_LIQUIDA_GERAL_D
                  FROM ({{medidas_item}}) M
                HAVING COUNT(*) > 0) D) T
