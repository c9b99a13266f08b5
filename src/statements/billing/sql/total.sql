SELECT L.*,
       CASE WHEN L.PESO_GERAL_L <> 0 AND L.QUANTIDADE_GERAL_L <> 0
            THEN ROUND(L.PESO_GERAL_L / L.QUANTIDADE_GERAL_L, 2) ELSE 0 END PESO_MEDIO_L,
{{margem_total(D)}},
{{margem_total(L)}}
  FROM (SELECT D.*,
{{liquido_total(CUSTO_TOTAL_GERAL)}},
{{liquido_total(QUANTIDADE_GERAL)}},
{{liquido_total(PESO_GERAL)}},
{{liquido_total(VENDA_BRUTA_GERAL)}},
{{liquido_total(COMISSAO_GERAL)}},
{{liquido_total(ICMS_GERAL)}},
{{liquido_total(STIPI_GERAL)}},
{{liquido_total(PIS_COFINS_GERAL)}},
{{liquido_total(DESCONTO_GERAL)}},
{{liquido_total(DESPESAS_ACESSORIAS_GERAL)}},
{{liquido_total(TOTAL_VENDA_LIQUIDA_GERAL)}}
          FROM (SELECT NVL(SUM(ROUND(M.CUSTO_TOTAL, M.DECIMAIS)), 0) CUSTO_TOTAL_GERAL_D,
                       NVL(SUM(M.QUANTIDADE), 0) QUANTIDADE_GERAL_D,
                       NVL(SUM(M.PESO), 0) PESO_GERAL_D,
                       CASE WHEN NVL(SUM(M.PESO), 0) = 0 OR NVL(SUM(M.QUANTIDADE), 0) = 0 THEN 0
                            ELSE ROUND(SUM(M.PESO) / SUM(M.QUANTIDADE), 2) END PESO_MEDIO_D,
                       -- The returned gross is shown net of its discount.
                       NVL(SUM(ROUND(M.VENDA_BRUTA - M.DESCONTO, M.DECIMAIS)), 0) VENDA_BRUTA_GERAL_D,
                       NVL(ROUND(SUM(M.COMISSAO), 3), 0) COMISSAO_GERAL_D,
                       NVL(SUM(ROUND(M.ICMS, M.DECIMAIS)), 0) ICMS_GERAL_D,
                       NVL(SUM(M.STIPI), 0) STIPI_GERAL_D,
                       NVL(SUM(M.PIS_COFINS), 0) PIS_COFINS_GERAL_D,
                       NVL(SUM(M.DESCONTO), 0) DESCONTO_GERAL_D,
                       NVL(SUM(ROUND(M.DESPESAS_ACESSORIAS, M.DECIMAIS)), 0) DESPESAS_ACESSORIAS_GERAL_D,
                       NVL(SUM(ROUND(M.LIQUIDO, M.DECIMAIS_PRECO)), 0) TOTAL_VENDA_LIQUIDA_GERAL_D
                  FROM ({{medidas_devolucao}}) M) D) L
