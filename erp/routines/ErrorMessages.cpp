/*
 * Turns a raw database error into a Portuguese sentence for the user. The text is tried first as a
 * message raised by the application, then against the table of known markers, then as some other
 * Oracle code, and last as plain text. Each stage returns as soon as it fits, so the more specific
 * wording wins. The SQL function at the end only handles missing text and hands the result to
 * SQLite.
 */
#include "routines/Routines.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace erp {
namespace {

// A known error: where its text contains `marker` (either SQLite's own wording or Oracle's code),
// the user reads `message`, with "%s" replaced by what follows the marker on its line (a table or
// column name, for instance).
struct KnownError {
  const char* marker;
  const char* message;
};

// The first entry whose marker occurs in the text wins, wherever it stands in that text. A text
// with both "ORA-00001" and "syntax error" therefore reads as a duplicate record, so a new
// marker's place in the list matters.
const KnownError kKnownErrors[] = {
    {"UNIQUE constraint failed: ", "Registro duplicado: já existe um registro com o mesmo valor em %s."},
    {"ORA-00001", "Registro duplicado: já existe um registro com a mesma chave."},
    {"NOT NULL constraint failed: ", "O campo %s deve ser informado."},
    {"ORA-01400", "Um campo obrigatório não foi informado."},
    {"FOREIGN KEY constraint failed", "Operação não permitida: o registro está ligado a outros registros."},
    {"ORA-02291", "Operação não permitida: o registro de referência não existe."},
    {"ORA-02292", "Operação não permitida: o registro está ligado a outros registros."},
    {"CHECK constraint failed: ", "Valor não permitido (regra %s)."},
    {"ORA-02290", "Valor não permitido por uma regra do banco de dados."},
    {"division by zero", "Divisão por zero: um total usado como divisor é zero."},
    {"ORA-01476", "Divisão por zero: um total usado como divisor é zero."},
    {"no such table: ", "A tabela ou visão %s não existe no banco de dados."},
    {"ORA-00942", "A tabela ou visão não existe no banco de dados."},
    {"no such column: ", "A coluna %s não existe."},
    {"ORA-00904", "Nome de coluna inválido."},
    {"no such function: ", "A função %s não existe no banco de dados."},
    {"ORA-01722", "Número inválido."},
    {"ORA-01426", "Estouro numérico: um valor passa do limite de um número."},
    {"ORA-01858", "Data inválida: informe a data no formato dd/mm/aaaa."},
    {"ORA-01843", "Data inválida: mês inválido."},
    {"ORA-01847", "Data inválida: dia inválido para o mês."},
    {"database is locked", "O banco de dados está em uso por outro processo. Tente novamente."},
    {"ORA-00054", "O registro está bloqueado por outro usuário. Tente novamente."},
    {"ORA-00060", "Conflito de bloqueio entre usuários (deadlock). Tente novamente."},
    {"readonly database", "O banco de dados está aberto somente para leitura."},
    {"ORA-01031", "Privilégios insuficientes para esta operação."},
    {"ORA-03113", "A conexão com o banco de dados foi perdida."},
    {"ORA-03114", "Não há conexão com o banco de dados."},
    {"syntax error", "Erro de sintaxe no comando SQL."},
    {"ORA-00933", "Erro de sintaxe no comando SQL."},
};

// Works byte by byte and keeps the length, so a position found in the lowered text is also valid
// in the raw one. The cast to unsigned char is needed because tolower is undefined for negative
// values, which UTF-8 bytes can be.
std::string lower(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

// The start must not lie past the end of the text, or substr throws. Trailing dots go as well as
// spaces, because the sentences around the detail bring their own full stop.
std::string restOfLine(std::string_view text, size_t from) {
  size_t end = text.find_first_of("\r\n", from);
  std::string_view rest =
      text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '.')) rest.remove_suffix(1);
  return std::string(rest);
}

std::string fill(const char* message, const std::string& detail) {
  std::string result = message;
  size_t at = result.find("%s");
  // A message without the placeholder is returned as it is and the detail is dropped.
  if (at != std::string::npos) result.replace(at, 2, detail);
  return result;
}

// "ORA-20123: text" is a message the ERP raised for the user on purpose: show the text itself.
bool applicationMessage(std::string_view text, std::string& message) {
  size_t at = text.find("ORA-20");
  // In "ORA-20123: text" the code takes offsets 0 to 8 and the colon is at 9, so the text starts
  // at 10. Requiring 11 characters guarantees at least one after the colon.
  if (at == std::string_view::npos || at + 11 > text.size() || text[at + 9] != ':') return false;
  message = restOfLine(text, at + 10);
  // A blank text does not count, so the later stages still get their turn.
  return !message.empty();
}

std::string readable(std::string_view raw) {
  std::string message;
  if (applicationMessage(raw, message)) return message;
  const std::string lowered = lower(raw);
  for (const KnownError& known : kKnownErrors) {
    size_t at = lowered.find(lower(known.marker));
    // The detail is cut from the raw text to keep its case: "UNIQUE constraint failed:
    // PRODUTO.CODIGO" puts "PRODUTO.CODIGO" in the message.
    if (at != std::string::npos)
      return fill(known.message, restOfLine(raw, at + std::string_view(known.marker).size()));
  }
  size_t oracle = raw.find("ORA-");
  // Nine characters hold the code, as in "ORA-12345", and the tenth is the colon. The min keeps
  // the start within a text that ends right after the code.
  if (oracle != std::string_view::npos)
    return "Erro do banco de dados (" + std::string(raw.substr(oracle, 9)) +
           "): " + restOfLine(raw, std::min(raw.size(), oracle + 10));
  return "Erro no banco de dados: " + restOfLine(raw, 0) + ".";
}

}  // namespace

void mensagemErro(sqlite3_context* context, int, sqlite3_value** argv) {
  const unsigned char* text = sqlite3_value_text(argv[0]);
  if (!text || !*text)
    return sqlite3_result_text(context, "Erro desconhecido no banco de dados.", -1, SQLITE_STATIC);
  const std::string message = readable(reinterpret_cast<const char*>(text));
  // The string dies with this call, so SQLite must take its own copy; the literal above can be
  // passed as static.
  sqlite3_result_text(context, message.c_str(), -1, SQLITE_TRANSIENT);
}

}  // namespace erp
