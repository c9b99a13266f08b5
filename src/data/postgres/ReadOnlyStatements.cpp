#include "data/postgres/ReadOnlyStatements.h"

#include "data/DatabaseError.h"

#include <array>
#include <cctype>
#include <string>

namespace data::postgres {

namespace {

// Statements by their first word (ALTER only with SYSTEM after it).
constexpr std::array<std::string_view, 5> kStatements = {"COPY", "DO", "CALL", "LOAD", "ALTER SYSTEM"};

// Routine names, matched as whole words or, ending in '*', by their beginning.
// clang-format off
constexpr std::array<std::string_view, 29> kRoutines = {
    "LO_IMPORT", "LO_EXPORT", "PG_READ_FILE", "PG_READ_BINARY_FILE", "PG_STAT_FILE", "PG_LS_*",
    "PG_LOGDIR_LS", "PG_FILE_*", "DBLINK*", "UTL_FILE", "DBMS_SQL", "DBMS_PIPE", "DBMS_ALERT",
    "PG_RELOAD_CONF", "PG_ROTATE_LOGFILE", "PG_TERMINATE_BACKEND", "PG_CANCEL_BACKEND",
    "PG_SIGNAL_BACKEND", "PG_PROMOTE", "PG_SWITCH_WAL", "PG_CREATE_RESTORE_POINT", "PG_BACKUP_*",
    "PG_START_BACKUP", "PG_STOP_BACKUP", "QUERY_TO_XML*", "CURSOR_TO_XML*", "TS_STAT", "TS_REWRITE",
    "PG_LOG_BACKEND_MEMORY_CONTEXTS"};
// clang-format on

bool wordCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$' ||
         static_cast<unsigned char>(c) >= 0x80;
}

[[noreturn]] void refuse(const std::string& what) {
  throw DatabaseError("Refused in a read-only transaction: " + what +
                      " reaches outside the database or runs code of its own");
}

// The statement's words in upper case, as the server reads them when it skips blanks and comments
// (block comments nest on the server) before the first word.
std::string leadingWords(std::string_view sql, int count) {
  std::string words;
  size_t i = 0;
  while (i < sql.size() && count > 0) {
    if (std::isspace(static_cast<unsigned char>(sql[i]))) {
      ++i;
    } else if (sql.substr(i, 2) == "--") {
      i = sql.find('\n', i);
      if (i == std::string_view::npos) break;
    } else if (sql.substr(i, 2) == "/*") {
      int depth = 0;
      do {
        if (sql.substr(i, 2) == "/*") {
          ++depth;
          i += 2;
        } else if (sql.substr(i, 2) == "*/") {
          --depth;
          i += 2;
        } else {
          ++i;
        }
      } while (depth > 0 && i < sql.size());
    } else if (wordCharacter(sql[i])) {
      if (!words.empty()) words += ' ';
      while (i < sql.size() && wordCharacter(sql[i]))
        words += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i++])));
      --count;
    } else {
      break;
    }
  }
  return words;
}

}  // namespace

void refuseOutsideReach(std::string_view sql) {
  for (const std::string_view statement : kStatements) {
    const int words = statement.find(' ') == std::string_view::npos ? 1 : 2;
    if (leadingWords(sql, words) == statement) refuse(std::string(statement));
  }
  // Every word of the text, quoted or not: a routine named inside a string may be run by another.
  std::string upper(sql.size(), ' ');
  for (size_t i = 0; i < sql.size(); ++i)
    upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i])));
  for (size_t i = 0; i < upper.size();) {
    if (!wordCharacter(upper[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < upper.size() && wordCharacter(upper[end])) ++end;
    const std::string_view word(upper.data() + i, end - i);
    if (word == "U" && upper.compare(end, 2, "&\"") == 0) refuse("a Unicode-escaped name (U&\"...\")");
    if (word == "U" && upper.compare(end, 2, "&'") == 0) refuse("a Unicode-escaped string (U&'...')");
    for (const std::string_view routine : kRoutines) {
      const bool prefix = routine.back() == '*';
      const std::string_view name = prefix ? routine.substr(0, routine.size() - 1) : routine;
      if (prefix ? word.starts_with(name) : word == name) refuse(std::string(word));
    }
    i = end;
  }
}

}  // namespace data::postgres
