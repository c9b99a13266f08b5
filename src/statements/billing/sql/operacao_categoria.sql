-- The invoice's category is one of the operation's: a condition on the invoice itself, so that the
-- period's invoices are read once, not once for each category of the operation.
RVF.CATEGORIA_SAIDA IN (SELECT CO.SEQUENCIAL_CATEGORIA_PEDIDO FROM NALVO_VEN.CATEGORIA_PEDIDO CO WHERE CO.OPERACAO = {{$1}})
