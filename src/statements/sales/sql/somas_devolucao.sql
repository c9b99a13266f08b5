SELECT
{{somas_devolucao_por_grupo()}}
  FROM X
