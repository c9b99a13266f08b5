{{cabecalho}},
{{cabecalho_agente_codigo}},
{{cabecalho_cliente_fantasia}}
