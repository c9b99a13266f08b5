SELECT M.*,
       {{liquido(M.DEDUCOES)}} LIQUIDO,
       {{liquido(M.DEDUCOES_DEVOLUCAO)}} LIQUIDO_DEVOLUCAO
  FROM (SELECT V.*,
               CASE WHEN V.UNIDADE <> 'KG' THEN V.QUANTIDADE ELSE V.PESO END BASE,
               ROUND(V.CUSTO * CASE WHEN V.UNIDADE <> 'KG' THEN V.QUANTIDADE ELSE V.PESO END, 4) CUSTO_TOTAL,
               {{venda_bruta}} VENDA_BRUTA,
               {{deducoes}} DEDUCOES,
               {{deducoes_devolucao}} DEDUCOES_DEVOLUCAO
          FROM ({{$1}}) V) M
