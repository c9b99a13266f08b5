/*
 * Stands in for a window in the translation tests: every property set on it is appended, in call
 * order, to a log shared with the test, which can still read it after the target is gone.
 */
#pragma once

#include "i18n/TranslationTarget.h"

#include <QString>

#include <memory>
#include <vector>

namespace test {

// A window that only records what the translation sets on it.
struct Assignment {
  QString component;
  QString property;
  QString text;
  bool operator==(const Assignment&) const = default;
};

class RecordingTarget : public i18n::TranslationTarget {
 public:
  RecordingTarget(QString className, std::shared_ptr<std::vector<Assignment>> log)
      : className_(std::move(className)), log_(std::move(log)) {}

  QString className() const override { return className_; }
  void setProperty(const QString& component, const QString& property, const QString& text) override {
    log_->push_back({component, property, text});
  }

 private:
  QString className_;
  std::shared_ptr<std::vector<Assignment>> log_;
};

}  // namespace test
