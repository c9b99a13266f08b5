/*
 * Lets a test drive the panel's lookups without a dialog: the constructor installs the object
 * through setLookups, both overrides log a Call and then take their answer from next(), and the
 * destructor resets the pointer.
 */
#pragma once

#include "statements/panel/Lookups.h"

#include <deque>
#include <vector>

namespace test {

// Stands in for the lookup dialogs while it lives: records every call and answers from a queue
// (an empty queue cancels).
class RecordingLookups final : public statements::panel::Lookups {
 public:
  struct Call {
    QString sql;
    int resultField = 0;
    int defaultField = 0;
    int defaultOperator = 0;
    bool report = false;
  };

  RecordingLookups() { statements::panel::setLookups(this); }
  ~RecordingLookups() override { statements::panel::setLookups(nullptr); }
  // A copy's destructor would clear the global registration while the original is still in use.
  RecordingLookups(const RecordingLookups&) = delete;
  RecordingLookups& operator=(const RecordingLookups&) = delete;

  std::deque<data::Variant> answers;
  std::vector<Call> calls;

  data::Variant pesquisa(const QString& sql, int resultField, int defaultField,
                         int defaultOperator) override {
    calls.push_back({sql, resultField, defaultField, defaultOperator, false});
    return next();
  }

  std::optional<QStringList> pesquisaRelatorio(const QString& sql) override {
    calls.push_back({sql, 0, 0, 0, true});
    const data::Variant answer = next();
    // A queued null cancels just as an empty queue does; any other answer becomes a list of one
    // string.
    if (answer.isNull()) return std::nullopt;
    return QStringList{answer.toString()};
  }

 private:
  data::Variant next() {
    if (answers.empty()) return data::Variant::null();
    data::Variant answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace test
