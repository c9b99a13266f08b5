-- Costs, freight apportionment and currency quotes, as the embedded database's routines work them out.

-- The latest monthly company-wide figures up to the date, for a product given by its code.
CREATE FUNCTION nalvo_mat.custo_mensal_empresa(produto text, dia oracle.date, empresa numeric)
RETURNS nalvo_mat.custo_produto STABLE LANGUAGE sql AS $$
  SELECT c.* FROM nalvo_mat.custo_produto c
    JOIN nalvo_ven.produto p ON p.sequencial_produto = c.sequencial_produto
   WHERE p.codigo_produto = produto AND c.mes <= dia AND c.codigo_empresa = empresa
     AND c.codigo_almoxarifado = 0
   ORDER BY c.mes DESC LIMIT 1
$$;

CREATE FUNCTION nalvo_mat.custo_medio(produto text, dia oracle.date, empresa numeric) RETURNS numeric
STABLE LANGUAGE sql AS $$ SELECT (nalvo_mat.custo_mensal_empresa(produto, dia, empresa)).custo_medio $$;

CREATE FUNCTION nalvo_mat.custo_medio_capote(produto text, dia oracle.date, empresa numeric) RETURNS numeric
STABLE LANGUAGE sql AS $$ SELECT (nalvo_mat.custo_mensal_empresa(produto, dia, empresa)).custo_medio_capote $$;

-- The warehouse's own figure when it has one up to the date, else the company-wide one. The weight
-- is part of the ERP's call; the cost is per unit of the product's own measure.
CREATE FUNCTION nalvo_mat.custo_medio_composto(produto numeric, dia oracle.date, empresa numeric,
                                               almoxarifado numeric, peso numeric) RETURNS numeric
STABLE LANGUAGE sql AS $$
  SELECT custo_medio FROM nalvo_mat.custo_produto
   WHERE sequencial_produto = produto AND mes <= dia AND codigo_empresa = empresa
     AND codigo_almoxarifado IN (almoxarifado, 0)
   ORDER BY codigo_almoxarifado = 0, mes DESC LIMIT 1
$$;

-- Freight x item weight / weight of the load's invoices that were not cancelled; nothing for an
-- item outside the load, of a cancelled invoice, or a load without weight.
CREATE FUNCTION nalvo_ven.rateio_frete_item(romaneio numeric, item numeric) RETURNS numeric
STABLE LANGUAGE sql AS $$
  SELECT coalesce((
    SELECT r.valor_frete * i.quantidade_peso / nullif((
             SELECT sum(i2.quantidade_peso) FROM nalvo_ven.nota_saida n2
               JOIN nalvo_nfe.item_nota i2 ON i2.sequencial_nota_saida = n2.sequencial_nota_saida
              WHERE n2.sequencial_romaneio = r.sequencial_romaneio AND n2.situacao_nota <> 'C'), 0)
      FROM nalvo_ven.romaneio r
      JOIN nalvo_ven.nota_saida n ON n.sequencial_romaneio = r.sequencial_romaneio AND n.situacao_nota <> 'C'
      JOIN nalvo_nfe.item_nota i ON i.sequencial_nota_saida = n.sequencial_nota_saida
     WHERE r.sequencial_romaneio = romaneio AND i.id_item_nota = item), 0)
$$;

-- National currency units per unit of the currency; the national currency is 1. Without a date
-- the latest quote counts.
CREATE FUNCTION nalvo_fin.valor_indice(moeda numeric, dia oracle.date) RETURNS numeric
STABLE LANGUAGE sql AS $$
  SELECT CASE WHEN moeda = (SELECT moeda_nacional FROM nalvo.config_nalvo) THEN 1 ELSE
    (SELECT valor FROM nalvo_fin.cotacao_indice WHERE codigo_indice = moeda AND (dia IS NULL OR data_cotacao <= dia)
      ORDER BY data_cotacao DESC LIMIT 1) END
$$;

-- Factor turning an amount of one currency into another: from the quotes of the date, or without a
-- date from the given quote of the target currency (the source at its latest quote). NULL when a
-- quote is missing.
CREATE FUNCTION nalvo_fin.conversao_moedas2(origem numeric, destino numeric, dia oracle.date, cotacao numeric)
RETURNS numeric STABLE LANGUAGE sql AS $$
  SELECT CASE
    WHEN origem IS NULL OR destino IS NULL THEN NULL
    WHEN origem = destino THEN 1
    ELSE nalvo_fin.valor_indice(origem, dia) /
         nullif(CASE WHEN dia IS NULL AND cotacao IS NOT NULL THEN cotacao
                     ELSE nalvo_fin.valor_indice(destino, dia) END, 0)
  END
$$;
