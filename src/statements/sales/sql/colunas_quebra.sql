,
       -- CASE rather than DECODE: only the chosen break is worked out for each item (the state's
       -- number is a count of its own).
       CASE :QUEBRA WHEN 0 THEN RVF.CODIGO_CLIENTE
                    WHEN 1 THEN (SELECT COUNT(*) FROM NALVO_MAT.ESTADO E WHERE E.UF <= ES.UF)
                    WHEN 2 THEN IT.CFOP
                    ELSE RVF.CODIGO_REPRESENTANTE END CODIGO_QUEBRA,
       CASE :QUEBRA WHEN 0 THEN RVF.NOME_FANTASIA_CLIENTE
                    WHEN 1 THEN ES.NOME
                    WHEN 2 THEN TO_CHAR(IT.CFOP)
                    ELSE RVF.RAZAO_SOCIAL_REPRESENTANTE END DESCRICAO_QUEBRA
