#pragma once

#include <string>
#include <vector>

namespace data::sqlite {

// One lexical piece of an Oracle statement. Texts keep the original spelling so that everything the
// translator does not rewrite reaches SQLite byte for byte.
struct Token {
  enum class Kind { Space, Comment, Word, QuotedName, String, Number, Bind, Symbol };
  Kind kind;
  std::string text;

  bool isTrivia() const { return kind == Kind::Space || kind == Kind::Comment; }
  bool isSymbol(const char* s) const { return kind == Kind::Symbol && text == s; }
  // Case-insensitive match of an unquoted word.
  bool isWord(const char* upper) const;
};

// Splits statement text into tokens. Throws DatabaseError on an unterminated string, quoted name or
// comment.
std::vector<Token> tokenize(const std::string& sql);

std::string toUpperAscii(std::string s);

}  // namespace data::sqlite
