CASE :QUEBRA WHEN 0 THEN 'Cliente: ' || {{$1}}.CODIGO_QUEBRA || ' - ' || {{$1}}.DESCRICAO_QUEBRA
             WHEN 1 THEN 'Estado: ' || {{$1}}.DESCRICAO_QUEBRA
             WHEN 2 THEN 'Cfop: ' || {{$1}}.DESCRICAO_QUEBRA
             ELSE 'Agente: ' || {{$1}}.CODIGO_QUEBRA || ' - ' || {{$1}}.DESCRICAO_QUEBRA END
