-- A return keeps its tax substitution, IPI and discount in its net.
V.COMISSAO + V.ICMS + V.PIS_COFINS + V.DESPESAS_ACESSORIAS
