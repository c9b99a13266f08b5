#include "data/sqlite/OracleTranslator.h"

#include "data/DatabaseError.h"
#include "data/sqlite/OracleNumbers.h"
#include "data/sqlite/OracleTokenizer.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace data::sqlite {

namespace {

const std::array<std::string_view, 6> kErpSchemas = {"NALVO",     "NALVO_VEN", "NALVO_FIN",
                                                     "NALVO_MAT", "NALVO_NFE", "NALVO_FIS"};
const std::array<std::string_view, 7> kOracleVersions = {"ROUND", "SUBSTR", "TRIM", "UPPER",
                                                         "LOWER", "SUM",    "AVG"};

// Parentheses and CASE nest at most this deep; the renderer recurses once per level.
constexpr size_t kMaxNesting = 200;
// Values per generated call; SQLite takes at most 127 arguments, PostgreSQL 100.
constexpr size_t kMaxCallValues = 100;

// Words that end an operand: clause keywords, logical and comparison words, sort and window words.
const std::array<std::string_view, 62> kBoundaryWords = {
    "SELECT",    "FROM",    "WHERE",  "AND",       "OR",        "NOT",       "IS",      "IN",
    "LIKE",      "BETWEEN", "ESCAPE", "AS",        "ON",        "USING",     "JOIN",    "LEFT",
    "RIGHT",     "FULL",    "OUTER",  "INNER",     "CROSS",     "NATURAL",   "GROUP",   "BY",
    "ORDER",     "HAVING",  "UNION",  "ALL",       "INTERSECT", "MINUS",     "EXCEPT",  "DISTINCT",
    "UNIQUE",    "WHEN",    "THEN",   "ELSE",      "END",       "SET",       "VALUES",  "INTO",
    "INSERT",    "UPDATE",  "DELETE", "ASC",       "DESC",      "NULLS",     "FIRST",   "LAST",
    "PARTITION", "ROWS",    "RANGE",  "PRECEDING", "FOLLOWING", "UNBOUNDED", "CURRENT", "ROW",
    "EXISTS",    "WITH",    "OVER",   "BEGIN",     "DECLARE",   "FOR"};

// Words after which an ORDER BY list has ended.
const std::array<std::string_view, 11> kSortListEnds = {
    "ROWS", "RANGE", "GROUPS", "LIMIT", "OFFSET", "FETCH", "FOR", "UNION", "INTERSECT", "MINUS", "EXCEPT"};

template <size_t N>
bool contains(const std::array<std::string_view, N>& list, const std::string& upper) {
  return std::find(list.begin(), list.end(), upper) != list.end();
}

// A piece of a statement after grouping: a token, a (dotted) name, a parenthesised group, or a
// CASE ... END expression.
struct Node {
  enum class Kind { Tok, Name, Group, Case };
  Kind kind = Kind::Tok;
  Token token{Token::Kind::Space, {}};  // Tok; for Name its first word
  std::vector<Token> parts;             // Name: words / quoted names / '*', without the dots
  std::string text;                     // Name: as written; Case: the CASE keyword as written
  std::string closeText;                // Case: the END keyword as written
  std::vector<Node> children;           // Group, Case

  bool isTrivia() const { return kind == Kind::Tok && token.isTrivia(); }
  bool isSymbol(const char* s) const { return kind == Kind::Tok && token.isSymbol(s); }
  // A one-part unquoted name equal to the (upper-case) word.
  bool isWord(const char* upper) const {
    return kind == Kind::Name && parts.size() == 1 && parts[0].isWord(upper);
  }
  std::string singleWord() const {
    return kind == Kind::Name && parts.size() == 1 && parts[0].kind == Token::Kind::Word
               ? toUpperAscii(parts[0].text)
               : std::string();
  }
};

using Sequence = std::vector<Node>;

[[noreturn]] void unsupported(const std::string& what) {
  throw DatabaseError("Unsupported Oracle construct: " + what);
}

bool isNamePart(const Token& t) { return t.kind == Token::Kind::Word || t.kind == Token::Kind::QuotedName; }

// Joins word.word.word (written without spaces) into one name node.
Sequence mergeNames(const std::vector<Token>& tokens) {
  Sequence out;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (!isNamePart(tokens[i])) {
      Node node;
      node.token = tokens[i];
      out.push_back(std::move(node));
      continue;
    }
    Node name;
    name.kind = Node::Kind::Name;
    name.token = tokens[i];
    name.parts.push_back(tokens[i]);
    name.text = tokens[i].text;
    while (i + 2 < tokens.size() && tokens[i + 1].isSymbol(".") &&
           (isNamePart(tokens[i + 2]) || tokens[i + 2].isSymbol("*"))) {
      name.parts.push_back(tokens[i + 2]);
      name.text += "." + tokens[i + 2].text;
      i += 2;
      if (tokens[i].isSymbol("*")) break;
    }
    out.push_back(std::move(name));
  }
  return out;
}

size_t nextSignificant(const Sequence& seq, size_t i) {
  while (i < seq.size() && seq[i].isTrivia()) ++i;
  return i;
}

// Rejects what has no faithful SQLite form, before anything is rewritten.
void rejectUnsupported(const Sequence& seq) {
  for (size_t i = 0; i < seq.size(); ++i) {
    const Node& node = seq[i];
    const size_t next = nextSignificant(seq, i + 1);
    if (node.isWord("ROWNUM")) unsupported("ROWNUM (use ROW_NUMBER() OVER (...))");
    if (node.isWord("ROWID")) unsupported("ROWID");
    if (node.isWord("PRIOR")) unsupported("PRIOR (hierarchical query)");
    if (node.isWord("CONNECT") && next < seq.size() && seq[next].isWord("BY")) unsupported("CONNECT BY");
    if (node.isWord("START") && next < seq.size() && seq[next].isWord("WITH")) unsupported("START WITH");
    if (node.isSymbol("(")) {
      const size_t plus = nextSignificant(seq, i + 1);
      const size_t close = nextSignificant(seq, plus + 1);
      if (plus < seq.size() && seq[plus].isSymbol("+") && close < seq.size() && seq[close].isSymbol(")")) {
        unsupported("outer join operator (+) (use ANSI joins)");
      }
    }
    if (node.isSymbol(":=")) unsupported("PL/SQL assignment :=");
    if (node.isSymbol("@")) unsupported("database link @");
  }
}

// Nests parentheses and CASE ... END.
Sequence groupNodes(Sequence flat) {
  struct Open {
    Sequence seq;
    bool isCase;
    std::string caseText;
  };
  std::vector<Open> stack;
  stack.push_back({{}, false, {}});
  for (Node& node : flat) {
    if ((node.isSymbol("(") || node.isWord("CASE")) && stack.size() > kMaxNesting) {
      throw DatabaseError("SQL statement nested too deeply: more than " + std::to_string(kMaxNesting) +
                          " levels of parentheses and CASE");
    }
    if (node.isSymbol("(")) {
      stack.push_back({{}, false, {}});
    } else if (node.isWord("CASE")) {
      stack.push_back({{}, true, node.text});
    } else if (node.isSymbol(")")) {
      if (stack.size() < 2 || stack.back().isCase)
        throw DatabaseError("Unbalanced parentheses in SQL statement");
      Node group;
      group.kind = Node::Kind::Group;
      group.children = std::move(stack.back().seq);
      stack.pop_back();
      stack.back().seq.push_back(std::move(group));
    } else if (node.isWord("END") && stack.back().isCase) {
      Node expr;
      expr.kind = Node::Kind::Case;
      expr.text = stack.back().caseText;
      expr.closeText = node.text;
      expr.children = std::move(stack.back().seq);
      stack.pop_back();
      stack.back().seq.push_back(std::move(expr));
    } else {
      stack.back().seq.push_back(std::move(node));
    }
  }
  if (stack.size() != 1) {
    throw DatabaseError(stack.back().isCase ? "CASE without END in SQL statement"
                                            : "Unbalanced parentheses in SQL statement");
  }
  return std::move(stack.back().seq);
}

struct Piece {
  std::string text;
  size_t end;  // index after the last node used
};

class Renderer {
 public:
  // bindNames: PostgreSQL's numbered parameters, filled as binds are met.
  Renderer(const OracleTranslator::RelationCheck& isRelation, Target target,
           std::vector<std::string>& bindNames)
      : isRelation_(isRelation), target_(target), bindNames_(bindNames) {}

  std::string sequence(const Sequence& seq) const { return sequence(seq, Context::Statement); }

  // A name in the position of a procedure call: always a routine, never a relation.
  std::string call(const Node& name, bool hasArguments) const { return nameText(name, hasArguments, true); }

  std::string atom(const Node& node) const {
    switch (node.kind) {
      case Node::Kind::Tok:
        return node.token.kind == Token::Kind::Bind ? bind(node.token.text) : node.token.text;
      case Node::Kind::Name:
        return nameText(node, false, false);
      case Node::Kind::Group:
        return "(" + sequence(node.children, isQuery(node.children) ? Context::Subquery : Context::Statement) + ")";
      case Node::Kind::Case:
        return node.text + sequence(node.children) + node.closeText;
    }
    return {};
  }

 private:
  // Where a sequence stands: a statement (or a parenthesised part of one), a query in parentheses,
  // or a window's OVER (...).
  enum class Context { Statement, Subquery, Window };

  static bool isQuery(const Sequence& seq) {
    const size_t first = nextSignificant(seq, 0);
    return first < seq.size() && (seq[first].isWord("SELECT") || seq[first].isWord("WITH"));
  }

  // Whether a row limit follows position i at this level: then the order decides which rows come out.
  static bool rowLimitFollows(const Sequence& seq, size_t i) {
    for (; i < seq.size(); ++i)
      if (seq[i].isWord("LIMIT") || seq[i].isWord("OFFSET") || seq[i].isWord("FETCH")) return true;
    return false;
  }

  std::string sequence(const Sequence& seq, Context context) const {
    std::string out;
    size_t i = 0;
    bool compound = false;  // a set operator came before: ORDER BY may name only result columns
    while (i < seq.size()) {
      const std::string word = seq[i].singleWord();
      if (word == "UNION" || word == "INTERSECT" || word == "MINUS" || word == "EXCEPT") compound = true;
      const size_t by = nextSignificant(seq, i + 1);
      // A subquery's rows have no order on Oracle unless a row limit picks by it, so its ORDER BY is
      // left as written: there it only steers the plan (e.g. reading in the order of an index), which
      // the null keys would undo. (Looked for only at an ORDER: the rest of the level is read for it.)
      const bool orderedRows =
          word == "ORDER" && (context != Context::Subquery || rowLimitFollows(seq, by));
      if (target_ == Target::Sqlite && (orderedRows || (word == "PARTITION" && context == Context::Window)) &&
          by < seq.size() && seq[by].isWord("BY")) {
        out += atom(seq[i]) + trivia(seq, i + 1, by) + atom(seq[by]);
        i = sortKeys(seq, by + 1, out, word == "PARTITION", context, compound);
        continue;
      }
      if (seq[i].isTrivia()) {
        out += seq[i].token.text;
        ++i;
      } else if (auto expr = expression(seq, i)) {
        out += expr->text;
        i = expr->end;
      } else {
        out += atom(seq[i]);
        ++i;
      }
    }
    return out;
  }

  std::string bind(const std::string& text) const {
    const std::string name = toUpperAscii(text);
    if (target_ == Target::Sqlite) return name;
    auto found = std::find(bindNames_.begin(), bindNames_.end(), name.substr(1));
    if (found == bindNames_.end()) found = bindNames_.insert(found, name.substr(1));
    return "$" + std::to_string(found - bindNames_.begin() + 1);
  }

  // The keys of an ORDER BY (or a window's PARTITION BY) from `from` on, up to the end of the
  // sequence, a window frame, a row limit, FOR UPDATE or a set operator; returns the index after
  // them. Each key sorts nulls as Oracle does: after the values ascending, before them descending
  // (SQLite puts them first either way), unless it names their place. The key k becomes
  // "(k) IS NULL, k" (descending "(k) IS NULL DESC, k DESC"), and a window's partition keys the
  // same: a window sorts its rows by its partition keys, then its keys, so an ORDER BY over the
  // same keys finds them sorted, as it did before, instead of sorting again — a second sort would
  // also drop the date mark of values such as TRUNC(date). Where "(k) IS NULL" could read another
  // k — a bare name may be an alias of the statement's own column, a number a column's position,
  // and after a set operator only result columns may be named — and before a RANGE frame, which
  // takes one key, the key says NULLS LAST or NULLS FIRST instead.
  size_t sortKeys(const Sequence& seq, size_t from, std::string& out, bool partition, Context context,
                  bool compound) const {
    size_t end = from;
    while (end < seq.size() && !contains(kSortListEnds, seq[end].singleWord()) &&
           !(partition && seq[end].isWord("ORDER")))
      ++end;
    const bool rangeFrame = end < seq.size() && seq[end].isWord("RANGE");
    size_t i = from;
    while (i < end) {
      // One key: its expression, then ASC or DESC, then NULLS FIRST or LAST, each optional.
      std::string expr, direction, rest, before;
      bool descending = false, nullsNamed = false, bareName = false, number = false;
      size_t significant = 0;
      while (i < end && !seq[i].isSymbol(",")) {
        if (seq[i].isTrivia()) {
          before += seq[i++].token.text;
          continue;
        }
        const std::string word = seq[i].singleWord();
        std::string& into = nullsNamed || word == "NULLS"                          ? rest
                            : direction.empty() && word != "ASC" && word != "DESC" ? expr
                                                                                   : direction;
        if (word == "NULLS") nullsNamed = true;
        if (word == "DESC" && !nullsNamed) descending = true;
        into += before;
        before.clear();
        if (&into == &expr) {
          bareName = significant == 0 && seq[i].kind == Node::Kind::Name && seq[i].parts.size() == 1;
          number =
              significant == 0 && seq[i].kind == Node::Kind::Tok && seq[i].token.kind == Token::Kind::Number;
          ++significant;
        }
        if (auto piece = &into == &expr ? expression(seq, i) : std::nullopt) {
          into += piece->text;
          i = piece->end;
        } else {
          into += atom(seq[i++]);
        }
      }
      const bool plainKey = significant == 1 && (bareName || number);
      if (expr.empty() || nullsNamed) {
        out += expr + direction + rest;
      } else if (!partition && (rangeFrame || (context == Context::Statement && (compound || plainKey)))) {
        out += expr + direction + rest + (descending ? " NULLS FIRST" : " NULLS LAST");
      } else {
        const size_t lead = expr.find_first_not_of(" \t\r\n");
        const std::string key = expr.substr(lead);
        out += expr.substr(0, lead) + "(" + key + ") IS NULL" + (descending ? " DESC" : "") + ", " + key +
               direction + rest;
      }
      out += before;
      if (i < end) out += seq[i++].token.text;  // the comma
    }
    return end;
  }

  // Trivia between a and b, safe to be followed by generated text (a line comment gets its newline).
  static std::string trivia(const Sequence& seq, size_t a, size_t b) {
    std::string out;
    for (size_t i = a; i < b; ++i) out += seq[i].token.text;
    if (b > a && seq[b - 1].token.kind == Token::Kind::Comment && seq[b - 1].token.text.rfind("--", 0) == 0) {
      out += '\n';
    }
    return out;
  }

  std::string nameText(const Node& name, bool hasArguments, bool callContext) const {
    const std::vector<Token>& parts = name.parts;
    const std::string first =
        parts[0].kind == Token::Kind::Word ? toUpperAscii(parts[0].text) : std::string();
    const bool postgres = target_ == Target::Postgres;
    if (parts.size() == 1) {
      if (first == "SYSDATE") return postgres ? "ORACLE.SYSDATE()" : "ORA_SYSDATE()";
      if (first == "USER") return postgres ? "UPPER(CURRENT_USER)" : "ORA_USER()";
      // NVL as COALESCE, which takes values of mixed types as Oracle's NVL does.
      if (postgres && hasArguments && first == "NVL") return "COALESCE";
      if (postgres) return first == "MINUS" ? "EXCEPT" : name.text;
      // Oracle's versions of functions SQLite also has go by their own names: an override on a
      // borrowed connection could not be taken back without hiding SQLite's own function.
      if (contains(kOracleVersions, first)) return "ORA_" + first;
      return name.text;
    }
    if (!contains(kErpSchemas, first)) return name.text;
    auto upper = [](const Token& t) {
      return t.kind == Token::Kind::QuotedName ? t.text.substr(1, t.text.size() - 2) : toUpperAscii(t.text);
    };
    const std::string object = upper(parts[1]);
    const bool relation = !callContext && isRelation_(object);
    if (postgres) {
      // The server keeps the schemas; a package routine is a function named PKG_NAME in the schema.
      if (relation) return name.text;
      if (parts.size() > 3) unsupported("name " + name.text);
      const std::string routine =
          parts.size() == 2 ? name.text : parts[0].text + "." + object + "_" + upper(parts[2]);
      return hasArguments ? routine : routine + "()";
    }
    if (parts.size() == 2) {
      if (relation || hasArguments) return object;
      return object + "()";
    }
    if (parts.size() == 3) {
      if (relation) return object + "." + parts[2].text;  // schema.table.column
      const std::string routine = object + "_" + upper(parts[2]);
      return hasArguments ? routine : routine + "()";
    }
    unsupported("name " + name.text);
  }

  // Trivia around a rewritten operator: comments stay, plain spacing goes.
  static std::string commentsOnly(const Sequence& seq, size_t a, size_t b) {
    for (size_t i = a; i < b; ++i) {
      if (seq[i].token.kind == Token::Kind::Comment) return trivia(seq, a, b);
    }
    return {};
  }

  std::optional<Piece> primary(const Sequence& seq, size_t i) const {
    if (i >= seq.size()) return std::nullopt;
    const Node& node = seq[i];
    switch (node.kind) {
      case Node::Kind::Tok:
        if (node.token.kind == Token::Kind::String || node.token.kind == Token::Kind::Number ||
            node.token.kind == Token::Kind::Bind) {
          return Piece{atom(node), i + 1};
        }
        return std::nullopt;
      case Node::Kind::Group:
      case Node::Kind::Case:
        return Piece{atom(node), i + 1};
      case Node::Kind::Name:
        break;
    }
    if (contains(kBoundaryWords, node.singleWord())) return std::nullopt;
    const size_t next = nextSignificant(seq, i + 1);
    const bool hasArguments = next < seq.size() && seq[next].kind == Node::Kind::Group;
    if (hasArguments && target_ == Target::Postgres && node.singleWord() == "DECODE")
      return Piece{decodeAsCase(seq[next]), next + 1};
    if (hasArguments && target_ == Target::Sqlite && node.singleWord() == "DECODE") {
      if (auto simple = decodeOfWords(seq[next])) return Piece{*simple, next + 1};
      if (auto chosen = decodeOfConstants(seq[next])) return Piece{*chosen, next + 1};
    }
    if (hasArguments && target_ == Target::Postgres && node.singleWord() == "ROUND")
      return Piece{decimalRound(node, seq[next]), next + 1};
    Piece piece{nameText(node, hasArguments, false), i + 1};
    if (!hasArguments) return piece;
    piece.text += trivia(seq, i + 1, next) + atom(seq[next]);
    piece.end = next + 1;
    // Analytic and ordered-set clauses belong to the call: f(x) OVER (...), f(x) WITHIN GROUP (...).
    size_t k = nextSignificant(seq, piece.end);
    if (k < seq.size() && seq[k].isWord("WITHIN")) {
      const size_t g = nextSignificant(seq, k + 1);
      const size_t args = nextSignificant(seq, g + 1);
      if (g < seq.size() && seq[g].isWord("GROUP") && args < seq.size() &&
          seq[args].kind == Node::Kind::Group) {
        piece.text += trivia(seq, piece.end, args) + atom(seq[args]);
        piece.end = args + 1;
        k = nextSignificant(seq, piece.end);
      }
    }
    if (k < seq.size() && (seq[k].isWord("OVER") || seq[k].isWord("KEEP"))) {
      const size_t window = nextSignificant(seq, k + 1);
      if (window < seq.size() && seq[window].kind == Node::Kind::Group) {
        piece.text += trivia(seq, piece.end, k) + seq[k].text + trivia(seq, k + 1, window) + "(" +
                      sequence(seq[window].children, Context::Window) + ")";
        piece.end = window + 1;
      }
    }
    return piece;
  }

  // The arguments of a call, split on its commas.
  static std::vector<Sequence> argumentParts(const Node& arguments) {
    std::vector<Sequence> parts(1);
    for (const Node& child : arguments.children) {
      if (child.isSymbol(",")) {
        parts.emplace_back();
      } else {
        parts.back().push_back(child);
      }
    }
    return parts;
  }

  // The rendered arguments of a call.
  std::vector<std::string> argumentTexts(const Node& arguments) const {
    std::vector<std::string> values;
    for (const Sequence& part : argumentParts(arguments)) {
      std::string text = sequence(part);
      const size_t first = text.find_first_not_of(" \t\r\n");
      values.push_back(first == std::string::npos
                           ? std::string()
                           : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
    }
    return values;
  }

  // ROUND on the value as a decimal: Oracle rounds half away from zero, the server's ROUND of a
  // floating-point value half to even, and it has no ROUND(double, places).
  std::string decimalRound(const Node& name, const Node& arguments) const {
    std::vector<std::string> values = argumentTexts(arguments);
    std::string text = name.text + "(CAST(" + values[0] + " AS NUMERIC)";
    for (size_t v = 1; v < values.size(); ++v) text += "," + values[v];
    return text + ")";
  }

  // DECODE(e, s1, r1, ..., [default]) as a searched CASE: any number of pairs, values of mixed
  // types, and NULL matching NULL, as on Oracle (orafce's DECODE takes three pairs of one type).
  std::string decodeAsCase(const Node& arguments) const {
    const std::vector<std::string> values = argumentTexts(arguments);
    if (values.size() < 3) unsupported("DECODE with fewer than three arguments");
    return caseOfDecode(values, "CASE", [&](const std::string& searched) {
      return "(" + values[0] + ") IS NOT DISTINCT FROM (" + searched + ")";
    });
  }

  // DECODE's rendered arguments (value, searched value and result pairs, default) as a CASE that
  // opens with `head` and tests each searched value with the condition `when` makes of it.
  static std::string caseOfDecode(const std::vector<std::string>& values, const std::string& head,
                                  const std::function<std::string(const std::string&)>& when) {
    std::string text = head;
    size_t v = 1;
    for (; v + 1 < values.size(); v += 2) text += " WHEN " + when(values[v]) + " THEN " + values[v + 1];
    if (v < values.size()) text += " ELSE " + values[v];
    return text + " END";
  }

  // Whether every searched value of DECODE's arguments (every other one after the first, up to the
  // default) is what `test` asks for.
  static bool allSearched(const std::vector<Sequence>& parts, bool (*test)(const Sequence&)) {
    for (size_t v = 1; v + 1 < parts.size(); v += 2)
      if (!test(parts[v])) return false;
    return true;
  }

  // The one node an argument is made of, or null when it is more (or nothing).
  static const Node* soleNode(const Sequence& part) {
    const Node* sole = nullptr;
    for (const Node& node : part) {
      if (node.isTrivia()) continue;
      if (sole) return nullptr;
      sole = &node;
    }
    return sole;
  }

  // An argument that is one quoted text that reads as no number, such as 'KG': DECODE finds such a
  // text only in the same text, whatever the type of the value it searches.
  static bool isWordLiteral(const Sequence& part) {
    const Node* literal = soleNode(part);
    if (!literal || literal->kind != Node::Kind::Tok || literal->token.kind != Token::Kind::String) return false;
    const std::string& quoted = literal->token.text;
    if (quoted.size() < 3 || quoted.front() != '\'' || quoted.back() != '\'') return false;  // '' is NULL
    return !parseNumber(quoted.substr(1, quoted.size() - 2));
  }

  // DECODE(e, 'KG', r1, 'UN', r2, ..., [default]) whose searched values are all such texts: a simple
  // CASE, which compares as DECODE does here and works out only the result it returns, without a
  // function call. Any other DECODE stays the dialect's function.
  std::optional<std::string> decodeOfWords(const Node& arguments) const {
    const std::vector<Sequence> parts = argumentParts(arguments);
    if (parts.size() < 3 || !allSearched(parts, isWordLiteral)) return std::nullopt;
    const std::vector<std::string> values = argumentTexts(arguments);
    return caseOfDecode(values, "CASE (" + values[0] + ")", [](const std::string& searched) { return searched; });
  }

  // An argument that is a bind variable, a literal or NULL: the same for every row.
  static bool isConstant(const Sequence& part) {
    const Node* constant = soleNode(part);
    if (!constant) return false;
    if (constant->kind == Node::Kind::Name) return constant->singleWord() == "NULL";
    return constant->kind == Node::Kind::Tok &&
           (constant->token.kind == Token::Kind::Bind || constant->token.kind == Token::Kind::Number ||
            constant->token.kind == Token::Kind::String);
  }

  // DECODE(:OPTION, 0, a, b) and the like, whose value and searched values are all constants: a
  // searched CASE whose conditions are DECODE's own matches, which SQLite works out once for the
  // statement; a row pays only for the result taken. The filters of every statement are written so.
  std::optional<std::string> decodeOfConstants(const Node& arguments) const {
    const std::vector<Sequence> parts = argumentParts(arguments);
    if (parts.size() < 3 || !isConstant(parts[0]) || !allSearched(parts, isConstant)) return std::nullopt;
    const std::vector<std::string> values = argumentTexts(arguments);
    return caseOfDecode(values, "CASE", [&](const std::string& searched) {
      return "DECODE(" + values[0] + ", " + searched + ", 1, 0) = 1";
    });
  }

  // Unary signs, then a primary.
  std::optional<Piece> factor(const Sequence& seq, size_t i) const {
    std::string signs;
    size_t j = i;
    while (j < seq.size() && (seq[j].isSymbol("+") || seq[j].isSymbol("-"))) {
      const size_t next = nextSignificant(seq, j + 1);
      signs += seq[j].token.text + trivia(seq, j + 1, next);
      j = next;
    }
    auto p = primary(seq, j);
    if (!p) return std::nullopt;
    p->text = signs + p->text;
    return p;
  }

  // Factors joined by * and /, applied left to right: on SQLite one ORA_MUL (Oracle's reading of
  // text operands, division in floating point); on PostgreSQL each divisor a NUMERIC, so that 5/2
  // is 2.5.
  std::optional<Piece> term(const Sequence& seq, size_t i) const {
    auto result = factor(seq, i);
    if (!result) return std::nullopt;
    std::vector<std::string> values;  // with the first factor, once an operator follows it
    std::string operators;
    for (;;) {
      const size_t op = nextSignificant(seq, result->end);
      if (op >= seq.size() || !(seq[op].isSymbol("*") || seq[op].isSymbol("/"))) break;
      const size_t start = nextSignificant(seq, op + 1);
      auto right = factor(seq, start);
      if (!right) break;
      if (target_ == Target::Postgres) {
        const std::string operand =
            seq[op].isSymbol("/") ? "CAST(" + right->text + " AS NUMERIC)" : right->text;
        result->text +=
            trivia(seq, result->end, op) + seq[op].token.text + trivia(seq, op + 1, start) + operand;
      } else {
        if (values.empty()) values.push_back(result->text);
        operators += seq[op].token.text;
        values.back() += commentsOnly(seq, result->end, op);
        values.push_back(commentsOnly(seq, op + 1, start) + right->text);
      }
      result->end = right->end;
    }
    if (!values.empty()) result->text = limitedCall("ORA_MUL", std::move(values), std::move(operators));
    return result;
  }

  // A call of `name` on the values, nested so that no call passes SQLite's argument limit (the
  // server's is 100). A prefix argument (the operators of ORA_ADD and ORA_MUL) carries one
  // character per value after the first.
  static std::string limitedCall(const std::string& name, std::vector<std::string> values,
                                 std::string operators) {
    while (values.size() > kMaxCallValues) {
      std::vector<std::string> rest(values.begin() + kMaxCallValues, values.end());
      values.resize(kMaxCallValues);
      const std::string restOperators =
          operators.empty() ? std::string() : operators.substr(kMaxCallValues - 1);
      if (!operators.empty()) operators.resize(kMaxCallValues - 1);
      std::string inner = limitedCall(name, std::move(values), std::move(operators));
      values = {std::move(inner)};
      values.insert(values.end(), rest.begin(), rest.end());
      operators = restOperators;
    }
    std::string text = name + "(";
    if (!operators.empty()) text += "'" + operators + "', ";
    for (size_t v = 0; v < values.size(); ++v) text += (v ? ", " : "") + values[v];
    return text + ")";
  }

  // The values with one operator character between each two.
  static std::string joined(const std::vector<std::string>& values, const std::string& operators) {
    std::string text = values[0];
    for (size_t v = 1; v < values.size(); ++v) text += std::string(" ") + operators[v - 1] + " " + values[v];
    return text;
  }

  // Terms joined by +, - and ||, which Oracle ranks equal and applies left to right. A run of + and -
  // becomes one ORA_ADD (decimal arithmetic), a run of || one ORA_CONCAT (Oracle's null rule).
  std::optional<Piece> expression(const Sequence& seq, size_t i) const {
    auto first = term(seq, i);
    if (!first) return std::nullopt;
    std::string acc = first->text;
    std::vector<std::string> values;  // of the open run, the first being acc
    std::string operators;            // '+' and '-' of an arithmetic run
    bool concatRun = false;
    size_t end = first->end;
    auto closeRun = [&] {
      if (values.empty()) return;
      if (target_ == Target::Postgres) {
        acc = concatRun ? "NULLIF(" + limitedCall("CONCAT", std::move(values), {}) + ", '')"
                        : joined(values, operators);
      } else {
        acc = concatRun ? limitedCall("ORA_CONCAT", std::move(values), {})
                        : limitedCall("ORA_ADD", std::move(values), std::move(operators));
      }
      values.clear();
      operators.clear();
    };
    for (;;) {
      const size_t op = nextSignificant(seq, end);
      if (op >= seq.size() || !(seq[op].isSymbol("+") || seq[op].isSymbol("-") || seq[op].isSymbol("||")))
        break;
      const size_t start = nextSignificant(seq, op + 1);
      auto right = term(seq, start);
      if (!right) break;
      const bool concat = seq[op].isSymbol("||");
      if (!values.empty() && concat != concatRun) closeRun();
      if (values.empty()) {
        values.push_back(acc);
        concatRun = concat;
      }
      if (!concat) operators += seq[op].token.text;
      values.back() += commentsOnly(seq, end, op);
      values.push_back(commentsOnly(seq, op + 1, start) + right->text);
      end = right->end;
    }
    closeRun();
    return Piece{acc, end};
  }

  const OracleTranslator::RelationCheck& isRelation_;
  Target target_;
  std::vector<std::string>& bindNames_;
};

std::vector<std::vector<Token>> splitOnSemicolons(const std::vector<Token>& tokens, size_t from, size_t to) {
  std::vector<std::vector<Token>> pieces(1);
  int depth = 0;
  for (size_t i = from; i < to; ++i) {
    const Token& t = tokens[i];
    if (t.isSymbol("(")) ++depth;
    if (t.isSymbol(")")) --depth;
    if (depth == 0 && t.isSymbol(";")) {
      pieces.emplace_back();
    } else {
      pieces.back().push_back(t);
    }
  }
  for (auto& piece : pieces) {
    while (!piece.empty() && piece.back().kind == Token::Kind::Space) piece.pop_back();
    while (!piece.empty() && piece.front().kind == Token::Kind::Space) piece.erase(piece.begin());
  }
  std::erase_if(pieces, [](const std::vector<Token>& piece) {
    return std::all_of(piece.begin(), piece.end(), [](const Token& t) { return t.isTrivia(); });
  });
  return pieces;
}

std::vector<size_t> significantIndexes(const std::vector<Token>& tokens) {
  std::vector<size_t> out;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (!tokens[i].isTrivia()) out.push_back(i);
  }
  return out;
}

// DELETE t WHERE ... is Oracle's short form of DELETE FROM t WHERE ...
void addDeleteFrom(std::vector<Token>& tokens) {
  const auto sig = significantIndexes(tokens);
  if (sig.size() >= 2 && tokens[sig[0]].isWord("DELETE") && !tokens[sig[1]].isWord("FROM")) {
    tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(sig[0]) + 1,
                  {Token{Token::Kind::Space, " "}, Token{Token::Kind::Word, "FROM"}});
  }
}

std::string translateStatement(std::vector<Token> tokens, const Renderer& renderer) {
  const auto sig = significantIndexes(tokens);
  if (!sig.empty() && tokens[sig[0]].isWord("MERGE")) unsupported("MERGE");
  addDeleteFrom(tokens);
  Sequence flat = mergeNames(tokens);
  rejectUnsupported(flat);
  return renderer.sequence(groupNodes(std::move(flat)));
}

// One statement inside BEGIN ... END: DML as it is, a procedure call as a SELECT of the routine.
std::optional<std::string> translateBlockStatement(const std::vector<Token>& tokens,
                                                   const Renderer& renderer) {
  const auto sig = significantIndexes(tokens);
  const Token& first = tokens[sig[0]];
  if (first.isWord("INSERT") || first.isWord("UPDATE") || first.isWord("DELETE")) {
    return translateStatement(tokens, renderer);
  }
  if (first.isWord("NULL") && sig.size() == 1) return std::nullopt;
  Sequence flat = mergeNames(tokens);
  rejectUnsupported(flat);
  Sequence nodes = groupNodes(std::move(flat));
  std::vector<size_t> parts;
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (!nodes[i].isTrivia()) parts.push_back(i);
  }
  const Node& name = nodes[parts[0]];
  const bool hasArguments = parts.size() == 2 && nodes[parts[1]].kind == Node::Kind::Group;
  // A bare word (COMMIT, RETURN, IF ...) is PL/SQL, not a call of a stored routine.
  const bool isCall = name.kind == Node::Kind::Name && (parts.size() == 1 || hasArguments) &&
                      (name.parts.size() > 1 || hasArguments) && name.singleWord() != "IF";
  if (!isCall) unsupported("PL/SQL statement " + toUpperAscii(first.text));
  return "SELECT " + renderer.call(name, hasArguments) + (hasArguments ? renderer.atom(nodes[parts[1]]) : "");
}

}  // namespace

Translation OracleTranslator::translate(const std::string& sql) const {
  const std::vector<Token> tokens = tokenize(sql);
  const auto sig = significantIndexes(tokens);
  Translation result;
  std::vector<std::string> binds;  // of the statement being rendered
  const Renderer renderer(isRelation_, target_, binds);
  const auto add = [&result, &binds](std::string text) {
    result.statements.push_back(std::move(text));
    result.bindNames.push_back(std::move(binds));
    binds.clear();
  };
  if (sig.empty()) throw DatabaseError("Empty SQL statement");
  if (tokens[sig[0]].isWord("DECLARE")) unsupported("PL/SQL DECLARE section");
  // Neither target enables a role by password: the session's login grants what it may do. The
  // statement carries the role's password, so it is dropped here and never echoed in an error.
  if (sig.size() >= 2 && tokens[sig[0]].isWord("SET") && tokens[sig[1]].isWord("ROLE")) {
    result.block = true;
    return result;
  }
  if (!tokens[sig[0]].isWord("BEGIN")) {
    const auto statements = splitOnSemicolons(tokens, 0, tokens.size());
    if (statements.size() != 1) throw DatabaseError("Only one SQL statement can be run at a time");
    add(translateStatement(statements[0], renderer));
    return result;
  }
  // BEGIN body END [;]
  size_t last = sig.size() - 1;
  if (tokens[sig[last]].isSymbol(";")) --last;
  if (last == 0 || !tokens[sig[last]].isWord("END")) throw DatabaseError("Anonymous block without END");
  result.block = true;
  for (const auto& statement : splitOnSemicolons(tokens, sig[0] + 1, sig[last])) {
    if (auto text = translateBlockStatement(statement, renderer)) add(std::move(*text));
  }
  return result;
}

}  // namespace data::sqlite
