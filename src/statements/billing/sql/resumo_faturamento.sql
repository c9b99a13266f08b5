SELECT R.*,
{{medias_resumo}}
  FROM ({{linhas_resumo}}) R
 ORDER BY R.DESCRICAO_LINHA
