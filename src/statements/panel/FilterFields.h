#pragma once

#include <vector>

namespace statements::panel {

// The three statement windows that share the filter panel, as bits so a field can name the windows
// it appears in.
enum Form : int { Novo = 1, Faturamento = 2, Tessal = 4 };
using Forms = int;
inline constexpr Forms kAllForms = Novo | Faturamento | Tessal;
inline constexpr Forms kBillingForms = Faturamento | Tessal;

enum class FieldId {
  Empresa,
  Agente,
  Cliente,
  Matriz,
  Pedido,
  Linhas,          // mmLinha: list of product lines
  LinhasProdutos,  // dbeMemoLinhaProdutos: list of product lines, "0" for all
  LinhaProduto,    // dbeLinhaProduto: one product line
  Produto,
  Almoxarifado,
  Cfop,
  Uf,
  CategoriaSaida,
  CategoriaEntrada,
  RegiaoVendas,
  CategoriaPedido,
  TipoCliente,
  TabelaPreco,
  FiltrarMoeda,
  ConverterPara,
};

// Code: numeric edit, 0 or empty for all. List: one code a line. Text: upper-cased text.
enum class FieldKind { Code, List, Text };

// Where a lookup's result goes: the field's text, a new last line, or the field's numeric value.
enum class Store { Text, Line, Value };

// What leaving the field does.
enum class Leave {
  List,         // a text empties the label, no text shows the all-text
  TrimmedList,  // the same after trimming
  ZeroList,     // blank or "0" shows the all-text; a blank list becomes the line "0"
  Code,         // 0 shows the all-text, otherwise the description (unknown: silent in N, refused in F T)
  Warehouse,    // as Code, but 0 is refused
  Refusing,     // as Code, but an unknown code is reset to 0 and refused
  HeadOffice,
  State,
  Currency,
};

// One column of one table read by one key column: the description of a code.
struct Description {
  const char* table = nullptr;
  const char* column = nullptr;
  const char* key = nullptr;
};

// Search defaults of the lookup dialog (column, comparison).
inline constexpr int kFirstColumn = 1, kSecondColumn = 2;
inline constexpr int kStartsWith = 1, kContains = 3;

// One filter field of the panel, written with designated initializers; what is left out is 0,
// null or false.
struct FieldDefinition {
  FieldId id;
  Forms forms = 0;
  Forms hiddenIn = 0;  // present but never shown
  FieldKind kind = FieldKind::Code;
  const char* caption = nullptr;
  const char* edit = nullptr;
  const char* button = nullptr;
  const char* label = nullptr;
  const char* initialLabel = nullptr;
  const char* initialLabelBilling = nullptr;  // F and T, when it differs from N
  // Lookup.
  Store store = Store::Text;
  int resultField = 0;
  int defaultField = 0;
  int defaultOperator = 0;
  int defaultFieldBilling = 0;  // F and T, when it differs (0: the same)
  int defaultOperatorBilling = 0;
  bool multiSelection = false;  // the report lookup, in single mode
  int exclusionKey = 0;         // IN-clause key of the codes already listed (0: none)
  // Leave.
  Leave leave = Leave::List;
  const char* allText = nullptr;
  Description description{};
  Forms describedIn = 0;           // windows that read the description of a code that is not 0
  const char* notFound = nullptr;  // F T message for an unknown code
};

// Every filter field of the panel, top to bottom.
const std::vector<FieldDefinition>& filterFields();
const FieldDefinition& fieldDefinition(FieldId id);

}  // namespace statements::panel
