SELECT P.SEQUENCIAL_LINHA,
               P.DESCRICAO_LINHA,
               P.CIFRA_CONVERSAO,
               {{tabela_preco(P)}}
               SUM(P.QUANTIDADE_FAT) QUANTIDADE_FAT,
               SUM(P.PESO_FAT) PESO_FAT,
               SUM(P.TOTAL_VENDA_BRUTA_FAT) TOTAL_VENDA_BRUTA_FAT,
               SUM(P.TOTAL_VENDA_FAT) TOTAL_VENDA_FAT,
               SUM(P.QUANTIDADE_DEV) QUANTIDADE_DEV,
               SUM(P.PESO_DEV) PESO_DEV,
               SUM(P.TOTAL_VENDA_BRUTA_DEV) TOTAL_VENDA_BRUTA_DEV,
               SUM(P.TOTAL_VENDA_DEV) TOTAL_VENDA_DEV,
               SUM(P.QUANTIDADE_FAT) - SUM(P.QUANTIDADE_DEV) QUANTIDADE_LIQUIDA,
               SUM(P.PESO_FAT) - SUM(P.PESO_DEV) PESO_LIQUIDO,
               SUM(P.TOTAL_VENDA_BRUTA_FAT) - SUM(P.TOTAL_VENDA_BRUTA_DEV) TOTAL_VENDA_BRUTA,
               SUM(P.TOTAL_VENDA_FAT) - SUM(P.TOTAL_VENDA_DEV) TOTAL_VENDA_LIQUIDA
          FROM (SELECT F.SEQUENCIAL_LINHA, F.DESCRICAO_LINHA, F.CIFRA_CONVERSAO, {{tabela_preco(F)}}
                       SUM(F.QUANTIDADE) QUANTIDADE_FAT,
                       SUM(F.PESO) PESO_FAT,
                       SUM(F.VENDA_BRUTA) TOTAL_VENDA_BRUTA_FAT,
                       SUM(F.LIQUIDO) TOTAL_VENDA_FAT,
                       0 QUANTIDADE_DEV,
                       0 PESO_DEV,
                       0 TOTAL_VENDA_BRUTA_DEV,
                       0 TOTAL_VENDA_DEV
                  FROM ({{produtos_resumo(MEDIDAS_VENDA, LIQUIDO_FATURADO)}}) F
                 GROUP BY F.SEQUENCIAL_LINHA, F.DESCRICAO_LINHA, {{tabela_preco(F)}}F.CIFRA_CONVERSAO
                 UNION ALL
                SELECT D.SEQUENCIAL_LINHA, D.DESCRICAO_LINHA, D.CIFRA_CONVERSAO, {{tabela_preco(D)}}
                       0, 0, 0, 0,
                       ROUND(SUM(D.QUANTIDADE), 3),
                       ROUND(SUM(D.PESO), 3),
                       ROUND(SUM(D.VENDA_BRUTA), 3),
                       ROUND(SUM(D.LIQUIDO), {{DECIMAIS_LIQUIDO_DEVOLVIDO}})
                  FROM ({{produtos_resumo(MEDIDAS_DEVOLUCAO, LIQUIDO_DEVOLVIDO)}}) D
                 GROUP BY D.SEQUENCIAL_LINHA, D.DESCRICAO_LINHA, {{tabela_preco(D)}}D.CIFRA_CONVERSAO) P
         GROUP BY P.SEQUENCIAL_LINHA, P.DESCRICAO_LINHA, {{tabela_preco(P)}}P.CIFRA_CONVERSAO
