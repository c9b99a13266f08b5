-- Each sales item of the analytic statement once, with the keys of the row it adds to and the
-- figures its sums take (the module groups and sums them). The billing date of the row is a plain
-- day number on the embedded database ("+ 0"), as the grouped statement gives it there.
SELECT I.EMPRESA,
       CASE WHEN :AGRUPAR_FATURAMENTO = 1 THEN I.DATA_FATURAMENTO ELSE TO_DATE('01/01/1800') END + 0 DATA_GRUPO,
       I.CODIGO_QUEBRA,
       I.DESCRICAO_QUEBRA,
       I.CODIGO_PRODUTO,
       I.DESCRICAO_PRODUTO,
       I.UNIDADE,
       TO_NUMBER(I.CODIGO_PRODUTO) NUMERO_PRODUTO,
       {{grupo_quebra(I)}} DESCRICAO_GRUPO_QUEBRA,
       I.QUANTIDADE,
       I.PESO,
       I.BASE,
       I.CUSTO_TOTAL,
       I.VENDA_BRUTA,
       I.FRETE,
       I.COMISSAO,
       I.ICMS,
       I.STIPI,
       I.PIS_COFINS,
       I.DESCONTO,
       I.DESPESAS_ACESSORIAS,
       I.LIQUIDO,
       I.PRAZO
  FROM ({{medidas_item}}) I
