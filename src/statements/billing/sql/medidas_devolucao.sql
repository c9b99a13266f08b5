{{medidas_item(ITENS_DEVOLUCAO)}}
