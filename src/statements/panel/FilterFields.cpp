/*
 * Holds the table that describes the filter fields of the three statement windows, one row per
 * field, and gives access to it as a whole or by id. A row says in which windows the field
 * appears, which widgets it uses, how its lookup searches and stores a result, and which check
 * runs when it is left. Behaviour is chosen by these values, so most differences between fields
 * are made here and not in code. Several values must agree with the lookup statements, above all
 * the result column and the exclusion key.
 */
#include "statements/panel/FilterFields.h"

#include <stdexcept>

namespace statements::panel {

namespace {

// Short names that keep the rows readable. As bit sums FT is 2 | 4 = 6 and ALL is 7, so a test
// such as FT & N gives 0.
constexpr Forms N = Novo, F = Faturamento, T = Tessal, ALL = kAllForms, FT = kBillingForms;

// Masculine and feminine forms of "all", picked to suit the caption. A row may use one form for
// the initial label and the other after a leave.
constexpr const char* kTodos = "<Todos>";
constexpr const char* kTodas = "<Todas>";

// Values are positional, so a new column has to go into each row at the same place. The result
// field counts the columns of the lookup statement from 1: TabelaPreco uses 2 because its
// statement selects the description first and the number second. LinhaProduto is present in N | T
// = 5 but hidden in N. A null last value suits Cfop and Uf, whose checks never show that message
// in N, their only window. The currency rows have an empty all-text because their check empties
// the label itself.
const std::vector<FieldSpec> kFields = {
    // id, forms, hidden in, kind, caption, edit, button, label, initial label (N), initial label (F T),
    // store, result field, search column, comparison, report lookup, exclusion key,
    // leave, all-text, description, described in, F T message for an unknown code
    {FieldId::Empresa, ALL, 0, FieldKind::List, "Empresa", "dbeEmpresa", "B_Empresa", "lblEmpresa", kTodos,
     nullptr, Store::Line, 1, kFirstColumn, kStartsWith, false, 0, Leave::List, kTodos, {}, 0, nullptr},
    {FieldId::Agente, ALL, 0, FieldKind::Code, "Agente", "dbeAgente", "B_Agente", "lblAgente", kTodos, nullptr,
     Store::Text, 1, kFirstColumn, kStartsWith, false, 0, Leave::Code, kTodos,
     {"NALVO_FIN.REPRESENTANTE", "RAZAO_SOCIAL", "CODIGO_REPRESENTANTE"}, ALL,
     "O agente informado não foi encontrado!"},
    {FieldId::Cliente, ALL, 0, FieldKind::Code, "Cliente", "dbeCliente", "B_Cliente", "lblCliente", kTodos,
     nullptr, Store::Text, 1, kFirstColumn, kStartsWith, false, 0, Leave::Code, kTodos,
     {"NALVO_FIN.CLIENTE", "NOME_FANTAZIA", "CODIGO_CLIENTE"}, ALL, "O cliente informado não foi encontrado!"},
    {FieldId::Matriz, FT, 0, FieldKind::Code, "Matriz", "edtMatriz", "btnMatriz", "txtMatriz", kTodos, nullptr,
     Store::Value, 1, kSecondColumn, kContains, false, 0, Leave::HeadOffice, kTodos, {}, 0, nullptr},
    {FieldId::Pedido, ALL, 0, FieldKind::Code, "Pedido", "dbePedido", "B_Pedido", "Label13", kTodos, nullptr,
     Store::Text, 1, kFirstColumn, kStartsWith, false, 0, Leave::Code, kTodos,
     {"NALVO_VEN.PEDIDO", "SEQUENCIAL_PEDIDO", "SEQUENCIAL_PEDIDO"}, FT, "O pedido informado não foi encontrado!"},
    {FieldId::Linhas, N, 0, FieldKind::List, "Linha Produto", "mmLinha", "B_Linha", "lblLinha", kTodas, nullptr,
     Store::Line, 1, kFirstColumn, kStartsWith, false, 0, Leave::TrimmedList, kTodas, {}, 0, nullptr},
    {FieldId::LinhasProdutos, F, 0, FieldKind::List, "Linha Produto", "dbeMemoLinhaProdutos", "B_Linha",
     "lblLinha", nullptr, kTodos, Store::Line, 1, kFirstColumn, kStartsWith, false, 5, Leave::ZeroList, kTodas, {},
     0, nullptr},
    {FieldId::LinhaProduto, N | T, N, FieldKind::Code, "Linha Produto", "dbeLinhaProduto", "B_Linha", "lblLinha",
     nullptr, kTodos, Store::Text, 1, kFirstColumn, kStartsWith, false, 0, Leave::Code, kTodos,
     {"NALVO_VEN.LINHA", "DESCRICAO", "CODIGO_LINHA"}, ALL, "A linha informada não foi encontrada!"},
    {FieldId::Produto, ALL, 0, FieldKind::Code, "Produto", "dbeProduto", "B_Produto", "lblProduto", kTodos, nullptr,
     Store::Text, 1, kFirstColumn, kStartsWith, false, 0, Leave::Code, kTodos,
     {"NALVO_VEN.PRODUTO", "DESCRICAO", "CODIGO_PRODUTO"}, ALL, "O produto informado não foi encontrado!"},
    {FieldId::Almoxarifado, ALL, 0, FieldKind::Code, "Almoxarifado Custo", "dbeAlmoxarifado", "B_Almoxarifado",
     "lblAlmoxarifado", kTodos, "", Store::Text, 1, kSecondColumn, kContains, true, 0, Leave::Warehouse, kTodos,
     {"NALVO_MAT.ALMOXARIFADO", "NOME", "CODIGO_ALMOXARIFADO"}, ALL,
     "O almoxarifrado de custo informado não foi encontrado!"},
    {FieldId::Cfop, N, 0, FieldKind::Code, "CFOP", "edtCFOP", "btnCfop", "lblDescCfop", kTodos, nullptr,
     Store::Text, 1, kSecondColumn, kContains, false, 0, Leave::Code, kTodos,
     {"NALVO_MAT.NATUREZA_OPERACAO", "NOME", "CODIGO_NATUREZA_OPERACAO"}, ALL, nullptr},
    {FieldId::Uf, N, 0, FieldKind::Text, "UF", "edtUF", "btnUF", "txtUF", kTodos, nullptr, Store::Text, 1,
     kFirstColumn, kStartsWith, false, 0, Leave::State, kTodas, {"NALVO_MAT.ESTADO", "NOME", "UF"}, ALL, nullptr},
    {FieldId::CategoriaSaida, N, 0, FieldKind::List, "Categoria de Saída", "mmCatSaida", "btnCatSaida",
     "lblCatSaida", kTodos, nullptr, Store::Line, 1, kSecondColumn, kContains, false, 0, Leave::List, kTodas, {}, 0,
     nullptr},
    {FieldId::CategoriaEntrada, N, 0, FieldKind::List, "Categoria de Entrada", "mmCatEntrada", "btnCatEntrada",
     "lblCatEntrada", kTodos, nullptr, Store::Line, 1, kSecondColumn, kContains, false, 0, Leave::List, kTodas, {},
     0, nullptr},
    {FieldId::RegiaoVendas, FT, 0, FieldKind::Code, "Região Venda", "edtRegiaoVendas", "B_RegiaoVendas",
     "lblRegiaoVendas", nullptr, kTodos, Store::Value, 1, kSecondColumn, kContains, false, 0, Leave::Refusing,
     kTodas, {"NALVO_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA"}, ALL, "Região de Venda não Encontrada!"},
    {FieldId::CategoriaPedido, FT, 0, FieldKind::Code, "Categoria Pedido", "edtCategoriaPedido",
     "b_CategoriaPedido", "lblCategoriaPedido", nullptr, kTodas, Store::Value, 1, kSecondColumn, kContains, false, 0,
     Leave::Refusing, kTodas, {"NALVO_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO"}, ALL,
     "Categoria Pedido não Encontrada!"},
    {FieldId::TipoCliente, FT, 0, FieldKind::Code, "Tipo Cliente", "edtTipoCliente", "b_TipoPedido",
     "lblTipoCliente", nullptr, kTodos, Store::Value, 1, kSecondColumn, kContains, false, 0, Leave::Refusing,
     kTodos, {"NALVO_FIN.TIPO_CLIENTE", "DESCRICAO", "CODIGO_TIPO_CLIENTE"}, ALL, "Tipo de Cliente não Encontrado!"},
    {FieldId::TabelaPreco, F, 0, FieldKind::List, "Tabela Preço", "dbeTabelaPreco", "Btn_TabelaPreco",
     "Lbl_TabelaPreco", nullptr, kTodas, Store::Line, 2, kFirstColumn, kStartsWith, false, 3, Leave::ZeroList,
     kTodas, {}, 0, nullptr},
    {FieldId::FiltrarMoeda, FT, 0, FieldKind::Code, "Filtrar Moeda", "edtFiltrarMoeda", "btnFiltrarMoeda",
     "txtFiltrarMoeda", nullptr, "< Todas >", Store::Value, 1, kFirstColumn, kStartsWith, false, 0, Leave::Currency,
     "", {"NALVO_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE"}, ALL,
     "ATENÇÃO! Moeda não localizada. Por favor verifique."},
    {FieldId::ConverterPara, FT, 0, FieldKind::Code, "Converter Para", "edtConverterPara", "btnConverterPara",
     "txtConverterPara", nullptr, "< Todas >", Store::Value, 1, kFirstColumn, kStartsWith, false, 0,
     Leave::Currency, "", {"NALVO_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE"}, ALL,
     "ATENÇÃO! Moeda não localizada. Por favor verifique."},
};

}  // namespace

// Returns the table itself, not a copy. It is filled during static initialization, so initializers
// of globals in other source files should not rely on it.
const std::vector<FieldSpec>& filterFields() { return kFields; }

// Searches from the top and returns the first match, so an id must have just one row. The
// reference stays valid while the program runs, as the table is constant.
const FieldSpec& fieldSpec(FieldId id) {
  for (const FieldSpec& spec : kFields)
    if (spec.id == id) return spec;
  // Reached only for an id without a row, which is a programming error: a new FieldId needs its
  // row in the table as well.
  throw std::logic_error("unknown filter field");
}

}  // namespace statements::panel
