SELECT R.*,
{{medias_resumo}},
{{cabecalho}}
  FROM ({{linhas_resumo}}) R
 ORDER BY R.DESCRICAO_LINHA
