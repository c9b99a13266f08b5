-- Only the commercial deductions: the taxes stay in the net sale.
V.COMISSAO + V.DESCONTO + V.DESPESAS_ACESSORIAS
