{{medidas_item(ITENS_VENDA)}}
