#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace statements::common {

// Builds a statement from SQL files of a resource folder (and of the fragments the statements
// share). "{{name}}" puts in the named binding of the statement when it has one, else the file
// name.sql; "{{name(a, b)}}" puts in the file with
// "{{$1}}", "{{$2}}" replaced by the arguments (an argument that names a binding stands for its
// value; a binding that names a file stands for that file, a binding of text for itself whatever the
// arguments). Bindings and file names are program constants, never user input.
class SqlComposer {
 public:
  struct Binding {
    QString fragment;  // a file to put in, or
    QString text;      // the text itself when no file is named
  };

  SqlComposer(QString folder, QMap<QString, Binding> bindings);

  QString compose(const QString& fragment) const;

  // The bind parameters of a statement, upper case, each once, in order of first use.
  static QStringList parameters(const QString& sql);

 private:
  QString expand(const QString& text, int depth) const;
  QString bindingText(const QString& name, int depth) const;
  QString fragmentText(const QString& name) const;

  QString folder_;
  QMap<QString, Binding> bindings_;
};

}  // namespace statements::common
