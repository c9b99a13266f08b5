ROUND(C.FATOR * NVL(RVF.COMISSAO, 0), {{decimais_comissao}})
