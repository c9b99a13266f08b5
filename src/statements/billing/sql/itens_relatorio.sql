-- Each billing item of the analytic statement once, with the keys of the row it adds to (in the
-- statement's GROUP BY order), the cells that follow from them, and the figures its sums take (the
-- module groups and sums them). Only the item's cost total is read, so its cost is worked out once.
-- The billing date of the row is a plain day number on the embedded database ("+ 0"), as the
-- grouped statement gives it there; on the server it stays a date.
SELECT M.EMPRESA, M.DIA_FATURAMENTO, M.CODIGO_REPRESENTANTE, M.NOME_REPRESENTANTE, M.DESCRICAO_CLIENTE,
       M.NUMERO_NOTA_FISCAL, M.SERIE_NOTA_FISCAL, M.CODIGO_PRODUTO, M.DESCRICAO_PRODUTO, M.CIFRA_CONVERSAO,
       M.UNIDADE, M.PAIS, M.MOEDA_NACIONAL, M.MOEDA_ITEM, {{NUMERO_TABELA_GRUPO}} NUMERO_TABELA, M.DECIMAIS,
       M.DECIMAIS_PRECO, M.DECIMAIS_COMISSAO,
       TRUNC(M.DIA_FATURAMENTO, 'DD') + 0 DATA_FATURAMENTO,
       -- The filter echo's customer: with a customer filter, the row's own.
       CASE WHEN :CODIGO_CLIENTE = 0 THEN '<Todos>' ELSE M.DESCRICAO_CLIENTE END P_CODIGO_CLIENTE,
       M.QUANTIDADE, M.PESO, M.BASE, M.CUSTO_TOTAL, M.VENDA_BRUTA, M.FRETE, M.COMISSAO, M.ICMS, M.STIPI,
       M.PIS_COFINS, M.DESCONTO, M.DESPESAS_ACESSORIAS, M.LIQUIDO, M.PRAZO
  FROM ({{medidas_venda}}) M
