G.DESCRICAO_TIPO, G.MOTIVO_DEVOLUCAO_BO, G.CODIGO_PRODUTO, {{tabela_preco(G)}}{{desempate_devolucao}}
