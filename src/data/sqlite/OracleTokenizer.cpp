/*
 * Cuts Oracle SQL text into tokens in one pass from left to right. Each branch of the main loop
 * finds where a piece ends and hands that position to a shared helper, which stores the text and
 * moves on. Spaces, comments and quotes are kept, so the token texts joined together give the
 * input back. The order of the branches matters: comment openers are tried before single symbols,
 * and a number before a word.
 */
#include "data/sqlite/OracleTokenizer.h"

#include "data/DatabaseError.h"

#include <cctype>
#include <cstring>

namespace data::sqlite {

namespace {

bool isWordChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Bytes from 0x80 up count as word characters, so a multi-byte UTF-8 letter is never split.
  return std::isalnum(u) || c == '_' || c == '$' || c == '#' || u >= 0x80;
}

bool isWordStart(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalpha(u) || c == '_' || u >= 0x80;
}

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Two-character operators; every other punctuation character is a symbol of its own.
const char* const kPairs[] = {"||", "<=", ">=", "<>", "!=", "^=", ":=", "=>", ".."};

}  // namespace

// The argument must already be upper case, since only the token's own letters are folded.
bool Token::isWord(const char* upper) const {
  if (kind != Kind::Word) return false;
  // Compared letter by letter: the translator asks this of every word, many times over.
  size_t i = 0;
  for (; i < text.size() && upper[i] != '\0'; ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(upper[i])) return false;
  // Both texts must end together, or ORDER would match ORDERS.
  return i == text.size() && upper[i] == '\0';
}

std::string toUpperAscii(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::vector<Token> tokenize(const std::string& sql) {
  std::vector<Token> tokens;
  const size_t n = sql.size();
  size_t i = 0;
  // The end must lie beyond i, or the loop would never advance.
  auto push = [&](Token::Kind kind, size_t end) {
    tokens.push_back({kind, sql.substr(i, end - i)});
    i = end;
  };
  while (i < n) {
    const char c = sql[i];
    const char next = i + 1 < n ? sql[i + 1] : '\0';
    if (std::isspace(static_cast<unsigned char>(c))) {
      size_t j = i;
      while (j < n && std::isspace(static_cast<unsigned char>(sql[j]))) ++j;
      push(Token::Kind::Space, j);
    } else if (c == '-' && next == '-') {
      const size_t eol = sql.find('\n', i);
      push(Token::Kind::Comment, eol == std::string::npos ? n : eol);
    } else if (c == '/' && next == '*') {
      const size_t close = sql.find("*/", i + 2);
      if (close == std::string::npos) throw DatabaseError("Unterminated comment in SQL statement");
      push(Token::Kind::Comment, close + 2);
    } else if (c == '\'' || c == '"') {
      // A doubled quote inside is the quote character itself.
      size_t j = i + 1;
      for (;;) {
        if (j >= n) {
          throw DatabaseError(c == '\'' ? "Unterminated string literal in SQL statement"
                                        : "Unterminated quoted identifier in SQL statement");
        }
        if (sql[j] == c) {
          if (j + 1 < n && sql[j + 1] == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      push(c == '\'' ? Token::Kind::String : Token::Kind::QuotedName, j + 1);
    } else if (c == ':' && (isWordChar(next))) {
      // A digit may follow the colon, so :1 is a bind, while := falls through to the symbols.
      size_t j = i + 1;
      while (j < n && isWordChar(sql[j])) ++j;
      push(Token::Kind::Bind, j);
    } else if (isDigit(c) || (c == '.' && isDigit(next))) {
      size_t j = i;
      while (j < n && isDigit(sql[j])) ++j;
      // A point followed by another is left alone: 1..10 gives 1, ".." and 10.
      if (j < n && sql[j] == '.' && !(j + 1 < n && sql[j + 1] == '.')) {
        ++j;
        while (j < n && isDigit(sql[j])) ++j;
      }
      if (j < n && (sql[j] == 'e' || sql[j] == 'E')) {
        size_t k = j + 1;
        if (k < n && (sql[k] == '+' || sql[k] == '-')) ++k;
        // The exponent is taken only when a digit follows: 1E-5 is one number, but 2e gives 2 and
        // the word e.
        if (k < n && isDigit(sql[k])) {
          j = k;
          while (j < n && isDigit(sql[j])) ++j;
        }
      }
      push(Token::Kind::Number, j);
    } else if (isWordStart(c)) {
      size_t j = i;
      while (j < n && isWordChar(sql[j])) ++j;
      push(Token::Kind::Word, j);
    } else {
      size_t len = 1;
      for (const char* pair : kPairs) {
        if (c == pair[0] && next == pair[1]) len = 2;
      }
      push(Token::Kind::Symbol, i + len);
    }
  }
  return tokens;
}

}  // namespace data::sqlite
