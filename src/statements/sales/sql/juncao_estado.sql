  -- The state table itself, found by its key for each invoice; a derived table numbering the states
  -- here would be read first, the period's invoices once per state. The state's number in UF order
  -- comes from colunas_quebra.
  JOIN NALVO_MAT.ESTADO ES ON ES.UF = RVF.UF_CLIENTE
