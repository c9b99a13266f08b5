#pragma once

#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QWidget;

namespace data {
class Query;
}

namespace statements::sales {

// One multi-value filter of a statement: a memo of codes checked one by one against a validation
// query and handed to the statement as rows of the IN-clause table under `chave`.
struct MultiValueKey {
  int chave;
  const char* notFound;            // the message for an unknown code, %1 standing for the line
  const char* parameter;           // of the validation query, bound with the line's text
  const char* storedColumn;        // value inserted under the key
  const char* lineHeaderColumn;    // header text per line
  const char* singleHeaderColumn;  // header text when the memo holds exactly one code
  const char* validationSql;
  bool zeroMeansAll = false;  // a memo holding just "0" applies no list either
};

extern const MultiValueKey kEmpresas;
extern const MultiValueKey kCategoriasSaida;
extern const MultiValueKey kCategoriasEntrada;
extern const MultiValueKey kLinhas;

struct MultiValueResult {
  int flag = 0;  // 1 when the key's list is to be applied
  QString header;
};

// Empties the key, then validates and inserts every non-blank line of the memo. An unknown code
// shows its `notFound` message, puts the focus in the memo and throws SilentAbort (rows
// already inserted stay).
MultiValueResult aplicaFiltroMultiplo(const MultiValueKey& key, QPlainTextEdit& memo, data::Query& validation,
                                      QWidget* window);

}  // namespace statements::sales
