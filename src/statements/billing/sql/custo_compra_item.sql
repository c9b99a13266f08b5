-- The purchase cost the cost step wrote for the product, kept as worked out; none without purchases.
(SELECT K22.NUMERO FROM NALVO.CLAUSULA_IN K22 WHERE K22.CHAVE = 22 AND K22.CARACTER = RVF.CODIGO_PRODUTO)
