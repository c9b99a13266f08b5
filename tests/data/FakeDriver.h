/*
 * Stands in for a real database driver in tests. The driver and every session it creates write to
 * one shared log, which the test keeps, so the record can be read even after a session is gone.
 * The test can also set the log's `answer` to choose what statements return.
 */
#pragma once

#include "data/Driver.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace test {

// A driver whose sessions record every statement and answer with a canned result.
struct FakeDriverLog {
  struct Call {
    QString sql;
    data::Parameters params;
  };
  std::vector<Call> calls;
  int opened = 0;
  int attached = 0;
  // Atomic, so it can be raised and read from different threads. The other fields have no such
  // protection: statements must not run at the same time.
  std::atomic<int> interrupts = 0;
  intptr_t lastHandle = 0;
  QStringList lastParams;
  // When not set, each statement gets an empty result. It may throw to play a failing statement.
  std::function<data::ResultSet(const QString&, const data::Parameters&)> answer;
};

class FakeSession : public data::Session {
 public:
  explicit FakeSession(std::shared_ptr<FakeDriverLog> log) : log_(std::move(log)) {}
  data::ResultSet execute(const QString& sql, const data::Parameters& params) override {
    // Recorded before the answer is computed, so a statement whose answer throws is still in the
    // log.
    log_->calls.push_back({sql, params});
    return log_->answer ? log_->answer(sql, params) : data::ResultSet{};
  }
  void interrupt() override { ++log_->interrupts; }
  void beginSnapshot() override {}
  void endSnapshot(bool) override {}

 private:
  std::shared_ptr<FakeDriverLog> log_;
};

class FakeDriver : public data::Driver {
 public:
  explicit FakeDriver(std::shared_ptr<FakeDriverLog> log) : log_(std::move(log)) {}
  std::unique_ptr<data::Session> open(const QStringList& params) override {
    ++log_->opened;
    log_->lastParams = params;
    return std::make_unique<FakeSession>(log_);
  }
  std::unique_ptr<data::Session> attach(intptr_t handle) override {
    ++log_->attached;
    log_->lastHandle = handle;
    return std::make_unique<FakeSession>(log_);
  }

 private:
  std::shared_ptr<FakeDriverLog> log_;
};

}  // namespace test
