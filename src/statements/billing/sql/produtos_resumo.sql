SELECT M.CODIGO_PRODUTO, M.SEQUENCIAL_LINHA, LI.DESCRICAO DESCRICAO_LINHA, M.CIFRA_CONVERSAO, M.NUMERO_TABELA,
                               SUM(M.QUANTIDADE) QUANTIDADE,
                               SUM(M.PESO) PESO,
                               SUM(M.VENDA_BRUTA) VENDA_BRUTA,
                               {{$2}} LIQUIDO
                          FROM ({{$1}}) M
                          JOIN NALVO_VEN.LINHA LI ON LI.SEQUENCIAL_LINHA = M.SEQUENCIAL_LINHA
                         GROUP BY M.CODIGO_PRODUTO, M.SEQUENCIAL_LINHA, LI.DESCRICAO, M.CIFRA_CONVERSAO, M.NUMERO_TABELA,
                                  M.DECIMAIS
