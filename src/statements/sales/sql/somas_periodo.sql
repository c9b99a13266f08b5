SELECT
{{somas_por_grupo()}}
  FROM G
