SELECT M.*,
       {{liquido_item}} LIQUIDO
  FROM (SELECT V.*,
               DECODE(V.UNIDADE, 'KG', V.PESO, V.QUANTIDADE) BASE,
               ROUND(V.CUSTO * DECODE(V.UNIDADE, 'KG', V.PESO, V.QUANTIDADE), 4) CUSTO_TOTAL,
               {{VENDA_BRUTA_ITEM}} VENDA_BRUTA,
               {{DEDUCOES_ITEM}} DEDUCOES
          FROM ({{ITENS}}) V) M
