#pragma once

#include <QApplication>

namespace test {

// The one application object of a test executable, made on first use (tests run offscreen).
inline QApplication& app() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  // Never destroyed, so widgets a test leaves behind never outlive it when the program exits.
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

}  // namespace test
