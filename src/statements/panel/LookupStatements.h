#pragma once

#include "statements/panel/FilterFields.h"

#include <QString>

namespace statements::panel {

// What a lookup statement depends on besides the field: the window and the other filters.
struct LookupContext {
  Form form = Novo;
  double agente = 0;          // dbeAgente
  double cliente = 0;         // dbeCliente
  double pedido = 0;          // dbePedido
  double linhaProduto = 0;    // dbeLinhaProduto (T)
  bool matrizChosen = false;  // edtMatriz holds a text other than empty and "0"
  QString cnpjMatriz;
  QString nomenclaturaRegistroExterior;
  int productLinesKey = 0;  // IN-clause key whose texts restrict the product lines (0: none)
};

// The lookup statement of a field, as sent to the database (with its program-number comment).
// Values from numeric fields are written as whole numbers; text values are quoted literals.
QString lookupStatement(FieldId id, const LookupContext& context);

// A text as an SQL string literal, inner quotes doubled.
QString sqlLiteral(const QString& text);

}  // namespace statements::panel
