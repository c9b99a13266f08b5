-- Costs, freight apportionment and currency quotes, as the embedded database's routines work them out.
--
-- The statements call these once per item row, so each is one or two index lookups: the routines take
-- Oracle's NUMBER arguments, and an integer key compared with a numeric value would keep the server
-- off the key's index (a full scan per call), so the keys are compared as integers. They read tables
-- only, so they are STABLE (the planner may evaluate them once per scan) and PARALLEL SAFE.

-- A numeric argument as the integer key it stands for; NULL, which matches nothing, when it is not a
-- whole number an integer key can hold (as the numeric comparison matched nothing). Inlined by the
-- planner, so a lookup's key stays an index condition.
CREATE FUNCTION nalvo.chave_inteira(valor numeric) RETURNS integer IMMUTABLE PARALLEL SAFE LANGUAGE sql AS $$
  SELECT CASE WHEN valor = trunc(valor) AND valor BETWEEN -2147483648 AND 2147483647 THEN valor::integer END
$$;

-- The latest monthly company-wide figure up to the date (the finished product's or the average
-- cost), for a product given by its (unique) code.
CREATE FUNCTION nalvo_mat.custo_mensal_empresa(produto text, dia oracle.date, empresa numeric, capote boolean)
RETURNS numeric STABLE PARALLEL SAFE LANGUAGE sql AS $$
  SELECT CASE WHEN capote THEN c.custo_medio_capote ELSE c.custo_medio END FROM nalvo_mat.custo_produto c
   WHERE c.sequencial_produto = (SELECT p.sequencial_produto FROM nalvo_ven.produto p WHERE p.codigo_produto = produto)
     AND c.codigo_empresa = nalvo.chave_inteira(empresa) AND c.codigo_almoxarifado = 0 AND c.mes <= dia
   ORDER BY c.mes DESC LIMIT 1
$$;

-- Plain expressions: the planner puts the lookup straight into the calling statement.
CREATE FUNCTION nalvo_mat.custo_medio(produto text, dia oracle.date, empresa numeric) RETURNS numeric
STABLE PARALLEL SAFE LANGUAGE sql AS $$ SELECT nalvo_mat.custo_mensal_empresa(produto, dia, empresa, false) $$;

CREATE FUNCTION nalvo_mat.custo_medio_capote(produto text, dia oracle.date, empresa numeric) RETURNS numeric
STABLE PARALLEL SAFE LANGUAGE sql AS $$ SELECT nalvo_mat.custo_mensal_empresa(produto, dia, empresa, true) $$;

-- The warehouse's own figure when it has one up to the date, else the company-wide one (the cost is
-- never NULL, so the first lookup finding nothing is what sends to the second). The weight is part of
-- the ERP's call; the cost is per unit of the product's own measure.
CREATE FUNCTION nalvo_mat.custo_medio_composto(produto numeric, dia oracle.date, empresa numeric,
                                               almoxarifado numeric, peso numeric) RETURNS numeric
STABLE PARALLEL SAFE LANGUAGE sql AS $$
  SELECT coalesce(
    (SELECT custo_medio FROM nalvo_mat.custo_produto
      WHERE sequencial_produto = nalvo.chave_inteira(produto) AND codigo_empresa = nalvo.chave_inteira(empresa)
        AND codigo_almoxarifado = nalvo.chave_inteira(almoxarifado) AND mes <= dia
      ORDER BY mes DESC LIMIT 1),
    (SELECT custo_medio FROM nalvo_mat.custo_produto
      WHERE sequencial_produto = nalvo.chave_inteira(produto) AND codigo_empresa = nalvo.chave_inteira(empresa)
        AND codigo_almoxarifado = 0 AND mes <= dia
      ORDER BY mes DESC LIMIT 1))
$$;

-- Freight x item weight / weight of the load's invoices that were not cancelled; nothing for an
-- item outside the load, of a cancelled invoice, or a load without weight.
CREATE FUNCTION nalvo_ven.rateio_frete_item(romaneio numeric, item numeric) RETURNS numeric
STABLE PARALLEL SAFE LANGUAGE sql AS $$
  SELECT coalesce((
    SELECT r.valor_frete * i.quantidade_peso / nullif((
             SELECT sum(i2.quantidade_peso) FROM nalvo_ven.nota_saida n2
               JOIN nalvo_nfe.item_nota i2 ON i2.sequencial_nota_saida = n2.sequencial_nota_saida
              WHERE n2.sequencial_romaneio = r.sequencial_romaneio AND n2.situacao_nota <> 'C'), 0)
      FROM nalvo_nfe.item_nota i
      JOIN nalvo_ven.nota_saida n ON n.sequencial_nota_saida = i.sequencial_nota_saida AND n.situacao_nota <> 'C'
      JOIN nalvo_ven.romaneio r ON r.sequencial_romaneio = n.sequencial_romaneio
     WHERE i.id_item_nota = nalvo.chave_inteira(item)
       AND n.sequencial_romaneio = nalvo.chave_inteira(romaneio)), 0)
$$;

-- National currency units per unit of the currency; the national currency is 1. Without a date
-- the latest quote counts.
CREATE FUNCTION nalvo_fin.valor_indice(moeda numeric, dia oracle.date) RETURNS numeric
STABLE PARALLEL SAFE LANGUAGE sql AS $$
  SELECT CASE
    WHEN moeda = (SELECT moeda_nacional FROM nalvo.config_nalvo) THEN 1
    WHEN dia IS NULL THEN
      (SELECT valor FROM nalvo_fin.cotacao_indice WHERE codigo_indice = nalvo.chave_inteira(moeda)
        ORDER BY data_cotacao DESC LIMIT 1)
    ELSE
      (SELECT valor FROM nalvo_fin.cotacao_indice WHERE codigo_indice = nalvo.chave_inteira(moeda)
          AND data_cotacao <= dia
        ORDER BY data_cotacao DESC LIMIT 1) END
$$;

-- Factor turning an amount of one currency into another: from the quotes of the date, or without a
-- date from the given quote of the target currency (the source at its latest quote). NULL when a
-- quote is missing. Plain expression: the planner inlines it into the calling statement.
CREATE FUNCTION nalvo_fin.conversao_moedas2(origem numeric, destino numeric, dia oracle.date, cotacao numeric)
RETURNS numeric STABLE PARALLEL SAFE LANGUAGE sql AS $$
  SELECT CASE
    WHEN origem IS NULL OR destino IS NULL THEN NULL
    WHEN origem = destino THEN 1
    ELSE nalvo_fin.valor_indice(origem, dia) /
         nullif(CASE WHEN dia IS NULL AND cotacao IS NOT NULL THEN cotacao
                     ELSE nalvo_fin.valor_indice(destino, dia) END, 0)
  END
$$;
