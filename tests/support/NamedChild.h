#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

namespace test {

// The descendant of `parent` with this object name and type, as the translation tables find it;
// a missing one fails the test with its name instead of crashing it.
template <typename Widget>
Widget* child(const QObject& parent, const char* name) {
  auto* found = parent.findChild<Widget*>(QString::fromLatin1(name));
  if (found == nullptr) throw std::runtime_error(std::string("no child named ") + name);
  return found;
}

}  // namespace test
