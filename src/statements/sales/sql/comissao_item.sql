NVL(DECODE(RVF.UF_CLIENTE, 'EX', ({{bruto_item}} + {{frete_item}}) * IP.COMISSAO / 100, NVL(RVF.COMISSAO, 0)), 0)
