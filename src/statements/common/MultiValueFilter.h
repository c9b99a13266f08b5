#pragma once

#include "statements/common/StatementRequest.h"

#include <QString>

namespace data {
class Query;
}

namespace statements::common {

// One multi-value filter of a statement: a list of codes checked one by one against a validation
// query and handed to the statement as rows of the IN-clause table under `chave`.
struct MultiValueKey {
  int chave;
  const char* notFound;            // the message for an unknown code, %1 standing for the line
  const char* parameter;           // of the validation query, bound with the line's text
  const char* storedColumn;        // value inserted under the key
  const char* lineHeaderColumn;    // header text per line
  const char* singleHeaderColumn;  // header text when the list holds exactly one code
  const char* validationSql;
  bool zeroMeansAll = false;  // a list holding just "0" applies no list either
  // A blank line among the codes inserts an unchecked 0, which the statement reads as every code.
  bool blankLineListsEvery = false;
};

// The companies, a filter of every statement.
extern const MultiValueKey kEmpresas;

struct MultiValueResult {
  int flag = 0;  // 1 when the key's list is to be applied
  QString header;
};

// Empties the key, then validates and inserts every non-blank line of `lines` (a line break after
// the last line starts no line of its own, as in the memo). An unknown code
// is told through `notify` with the focus on `control` and throws SilentAbort (rows already
// inserted stay).
MultiValueResult aplicaFiltroMultiplo(const MultiValueKey& key, const QString& lines, const QString& control,
                                      data::Query& validation, const StatementRequest& request,
                                      const Notify& notify);

}  // namespace statements::common
