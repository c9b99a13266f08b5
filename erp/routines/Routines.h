#pragma once

#include "routines/SqliteApi.h"

// The ERP's stored routines as SQL functions. A package routine PKG.NAME is registered as PKG_NAME;
// a procedure is a function that does its work and returns NULL.
namespace erp {

// Session: PKG_NALVO_GET_EMPRESA(), PKG_NALVO_SET_EMPRESA(code), SET_NLS_PARAMETERS(),
// PERMISSAO_EMPRESA(code) -> 1 when the company is among EMPRESAS_PERMITIDAS, else 0.
void getEmpresa(sqlite3_context* context, int argc, sqlite3_value** argv);
void setEmpresa(sqlite3_context* context, int argc, sqlite3_value** argv);
void setNlsParameters(sqlite3_context* context, int argc, sqlite3_value** argv);
void permissaoEmpresa(sqlite3_context* context, int argc, sqlite3_value** argv);

// Costs: CUSTO_MEDIO(product code, date, company), CUSTO_MEDIO_CAPOTE(product code, date, company),
// CUSTO_MEDIO_COMPOSTO(product sequence, date, company, warehouse, weight).
void custoMedio(sqlite3_context* context, int argc, sqlite3_value** argv);
void custoMedioCapote(sqlite3_context* context, int argc, sqlite3_value** argv);
void custoMedioComposto(sqlite3_context* context, int argc, sqlite3_value** argv);

// RATEIO_FRETE_ITEM(load, invoice item): the item's share, by weight, of its load's freight.
void rateioFreteItem(sqlite3_context* context, int argc, sqlite3_value** argv);

// VALOR_INDICE(currency, date), CONVERSAO_MOEDAS2(from, to, quote date, quote value).
void valorIndice(sqlite3_context* context, int argc, sqlite3_value** argv);
void conversaoMoedas2(sqlite3_context* context, int argc, sqlite3_value** argv);

// PKG_ERRO_MENSAGEM_ERRO(raw error text) -> readable Portuguese message.
void mensagemErro(sqlite3_context* context, int argc, sqlite3_value** argv);

// Accounting check: PKG_INCONSISTENCIA_CONTABIL_REGISTRA_INCONSISTENCIA(company, date, key, kind,
// document, description) keeps a finding in the session; GRAVA_INCONSISTENCIA() writes the kept
// findings into INCONSISTENCIA_CONTABILIZACAO; ZERA_INCONSISTENCIA() forgets them.
void registraInconsistencia(sqlite3_context* context, int argc, sqlite3_value** argv);
void gravaInconsistencia(sqlite3_context* context, int argc, sqlite3_value** argv);
void zeraInconsistencia(sqlite3_context* context, int argc, sqlite3_value** argv);

// SQL functions NLS_NUMERO(x) and NLS_DATA(x): text converted as above, any other value unchanged;
// text that does not convert fails with Oracle's error.
void nlsNumero(sqlite3_context* context, int argc, sqlite3_value** argv);
void nlsData(sqlite3_context* context, int argc, sqlite3_value** argv);

}  // namespace erp
