#pragma once

#include <QEvent>
#include <QObject>

#include <functional>

namespace test {

// Calls `seen` each time `watched` receives an event of `type`, for as long as the object lives;
// the event goes on as usual.
class EventWatch : public QObject {
 public:
  EventWatch(QObject& watched, QEvent::Type type, std::function<void()> seen)
      : type_(type), seen_(std::move(seen)) {
    watched.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_) seen_();
    return false;
  }

 private:
  QEvent::Type type_;
  std::function<void()> seen_;
};

}  // namespace test
