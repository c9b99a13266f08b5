#include "statements/common/SqlComposer.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <stdexcept>

// The shared fragments live in this static library; register them before the first read.
static void initCommonQueriesResource() { Q_INIT_RESOURCE(common_queries); }

namespace statements::common {

namespace {

// The fragments every statement shares, looked up after the statement's own folder.
const QString kCommonFolder = QStringLiteral(":/statements/common/sql");

// Fragments nest a few levels; more means a fragment names itself.
constexpr int kMaxDepth = 16;

// Splits "a, f(b, c)" at the commas outside parentheses.
QStringList splitArguments(const QString& text) {
  QStringList arguments;
  int depth = 0;
  QString current;
  for (const QChar c : text) {
    if (c == QLatin1Char('(')) ++depth;
    if (c == QLatin1Char(')')) --depth;
    if (c == QLatin1Char(',') && depth == 0) {
      arguments << current.trimmed();
      current.clear();
    } else {
      current += c;
    }
  }
  arguments << current.trimmed();
  return arguments;
}

}  // namespace

SqlComposer::SqlComposer(QString folder, QMap<QString, Binding> bindings)
    : folder_(std::move(folder)), bindings_(std::move(bindings)) {}

QString SqlComposer::compose(const QString& fragment) const { return expand(fragmentText(fragment), 0); }

QStringList SqlComposer::parameters(const QString& sql) {
  static const QRegularExpression parameter(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
  QStringList names;
  for (auto it = parameter.globalMatch(sql); it.hasNext();) {
    const QString name = it.next().captured(1).toUpper();
    if (!names.contains(name)) names << name;
  }
  return names;
}

QString SqlComposer::fragmentText(const QString& name) const {
  [[maybe_unused]] static const bool registered = (initCommonQueriesResource(), true);
  const QString fileName = name + QStringLiteral(".sql");
  QFile file(folder_ + QLatin1Char('/') + fileName);
  if (!file.exists()) file.setFileName(kCommonFolder + QLatin1Char('/') + fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw std::logic_error("SQL fragment not found: " + name.toStdString());
  // Without its final line break, so a fragment fits inside an expression as well as on its own lines.
  QString text = QString::fromUtf8(file.readAll());
  while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text;
}

QString SqlComposer::bindingText(const QString& name, int depth) const {
  const Binding binding = bindings_.value(name);
  return binding.fragment.isEmpty() ? binding.text : expand(fragmentText(binding.fragment), depth + 1);
}

QString SqlComposer::expand(const QString& text, int depth) const {
  if (depth > kMaxDepth) throw std::logic_error("SQL fragments nest too deep");
  QString result;
  qsizetype from = 0;
  for (;;) {
    const qsizetype open = text.indexOf(QStringLiteral("{{"), from);
    if (open < 0) break;
    const qsizetype close = text.indexOf(QStringLiteral("}}"), open);
    if (close < 0) throw std::logic_error("Unclosed placeholder in SQL fragment");
    result += text.mid(from, open - from);
    const QString placeholder = text.mid(open + 2, close - open - 2).trimmed();
    const qsizetype paren = placeholder.indexOf(QLatin1Char('('));
    if (paren < 0) {
      result += bindings_.contains(placeholder) ? bindingText(placeholder, depth)
                                                : expand(fragmentText(placeholder), depth + 1);
    } else {
      // A binding that names a file stands for that file here too, so a statement can swap a
      // fragment that takes arguments; a binding of text stands for it whatever the arguments.
      const QString name = placeholder.left(paren);
      const QString file = bindings_.value(name).fragment;
      if (bindings_.contains(name) && file.isEmpty()) {
        result += bindings_.value(name).text;
        from = close + 2;
        continue;
      }
      QString body = fragmentText(file.isEmpty() ? name : file);
      const QStringList arguments =
          splitArguments(placeholder.mid(paren + 1, placeholder.size() - paren - 2));
      for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        body.replace(QStringLiteral("{{$%1}}").arg(i + 1),
                     bindings_.contains(argument) ? bindingText(argument, depth) : argument);
      }
      result += expand(body, depth + 1);
    }
    from = close + 2;
  }
  return result + text.mid(from);
}

}  // namespace statements::common
