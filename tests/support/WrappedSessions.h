// A driver whose sessions are another driver's, each wrapped so that a test can watch the
// statements they run.
#pragma once

#include "data/Driver.h"

#include <functional>
#include <memory>

namespace test {

// Passes everything to the session it wraps; a test overrides what it watches.
class ForwardingSession : public data::Session {
 public:
  explicit ForwardingSession(std::unique_ptr<data::Session> inner) : inner_(std::move(inner)) {}
  data::ResultSet execute(const QString& sql, const data::Parameters& params) override {
    return inner_->execute(sql, params);
  }
  void interrupt() override { inner_->interrupt(); }
  void beginSnapshot() override { inner_->beginSnapshot(); }
  void endSnapshot(bool keep) override { inner_->endSnapshot(keep); }

 private:
  std::unique_ptr<data::Session> inner_;
};

class WrappingDriver final : public data::Driver {
 public:
  using Wrap = std::function<std::unique_ptr<data::Session>(std::unique_ptr<data::Session>)>;
  WrappingDriver(std::shared_ptr<data::Driver> inner, Wrap wrap)
      : inner_(std::move(inner)), wrap_(std::move(wrap)) {}
  std::unique_ptr<data::Session> open(const QStringList& parameters) override {
    return wrap_(inner_->open(parameters));
  }
  std::unique_ptr<data::Session> attach(intptr_t handle) override { return wrap_(inner_->attach(handle)); }

 private:
  std::shared_ptr<data::Driver> inner_;
  Wrap wrap_;
};

}  // namespace test
