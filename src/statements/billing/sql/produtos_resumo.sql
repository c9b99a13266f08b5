-- The line's description is joined to the product groups, not to the items: joined to the items it
-- would lead the embedded database to read every item of every product of each line.
SELECT F.CODIGO_PRODUTO, F.SEQUENCIAL_LINHA, LI.DESCRICAO DESCRICAO_LINHA, F.CIFRA_CONVERSAO, {{tabela_preco(F)}}
       F.QUANTIDADE, F.PESO, F.VENDA_BRUTA, F.LIQUIDO
  FROM (SELECT M.CODIGO_PRODUTO, M.SEQUENCIAL_LINHA, M.CIFRA_CONVERSAO, {{tabela_preco(M)}}
               SUM(M.QUANTIDADE) QUANTIDADE,
               SUM(M.PESO) PESO,
               SUM(M.VENDA_BRUTA) VENDA_BRUTA,
               {{$2}} LIQUIDO
          FROM ({{$1}}) M
         GROUP BY M.CODIGO_PRODUTO, M.SEQUENCIAL_LINHA, M.CIFRA_CONVERSAO, {{tabela_preco(M)}}M.DECIMAIS) F
  JOIN NALVO_VEN.LINHA LI ON LI.SEQUENCIAL_LINHA = F.SEQUENCIAL_LINHA
