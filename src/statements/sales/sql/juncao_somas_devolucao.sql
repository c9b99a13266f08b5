  -- The sums of each kind of return and of the period, joined to the grouped returns X.
  JOIN (SELECT X.DESCRICAO_TIPO TIPO_SOMADO,
{{somas_devolucao_por_grupo(_TIPO)}}
          FROM X
         GROUP BY X.DESCRICAO_TIPO) K
    ON K.TIPO_SOMADO = X.DESCRICAO_TIPO
  CROSS JOIN (SELECT
{{somas_devolucao_por_grupo()}}
                FROM X) P
