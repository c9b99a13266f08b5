NVL(CASE WHEN RVF.UF_CLIENTE = 'EX' THEN ({{bruto_item}} + {{frete_item}}) * IP.COMISSAO / 100
         ELSE NVL(RVF.COMISSAO, 0) END, 0)
