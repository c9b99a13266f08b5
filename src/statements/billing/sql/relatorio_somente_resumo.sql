SELECT R.*,
{{medias_resumo}},
{{cabecalho}}
  FROM ({{linhas_resumo}}) R
 ORDER BY R.DESCRICAO_LINHA, R.SEQUENCIAL_LINHA, {{tabela_preco(R)}}R.CIFRA_CONVERSAO
