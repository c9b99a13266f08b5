#include "forms/ExitHandlers.h"

#include "forms/Guarded.h"
#include "forms/SilentAbort.h"
#include "forms/TNumEdit.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace forms {

ExitHandlers::ExitHandlers(QWidget* window) : QObject(window), window_(window) {
  connect(qApp, &QApplication::focusChanged, this, &ExitHandlers::focusChanged);
}

void ExitHandlers::set(QWidget* field, std::function<void()> handler) {
  if (!handlers_.contains(field)) {
    connect(field, &QObject::destroyed, this, [this, field] { handlers_.erase(field); });
  }
  handlers_[field] = std::move(handler);
}

void ExitHandlers::leaveFocusedField() {
  QWidget* field = window_->focusWidget();
  if (field == nullptr) return;
  if (auto* number = qobject_cast<TNumEdit*>(field); number != nullptr && number->outOfRange()) {
    number->refuseLeave();
    throw SilentAbort();
  }
  const State before = std::exchange(state_, State::Checking);
  const auto restore = qScopeGuard([&] { state_ = before; });
  if (auto found = handlers_.find(field); found != handlers_.end()) found->second();
  field->clearFocus();
}

void ExitHandlers::focusChanged(QWidget* old, QWidget* now) {
  if (state_ != State::Idle || old == nullptr || old == now || old->window() != window_) return;
  // Focus that goes to another window (a message, a lookup) or away with the whole window comes back
  // by itself: the field was not left.
  if (!window_->isActiveWindow() || (now != nullptr && now->window() != window_)) return;
  if (auto* number = qobject_cast<TNumEdit*>(old); number != nullptr && number->outOfRange()) {
    returnFocusTo(old);  // the box has told the user itself
    return;
  }
  auto found = handlers_.find(old);
  if (found == handlers_.end()) return;
  state_ = State::Checking;
  const bool passed = runGuarded(found->second);
  state_ = State::Idle;
  if (!passed) returnFocusTo(old);
}

void ExitHandlers::returnFocusTo(QWidget* field) {
  state_ = State::Returning;
  QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(field)] {
    // An inactive window takes the field as the one to focus when it is activated again.
    if (target != nullptr && target->isVisible()) target->setFocus(Qt::OtherFocusReason);
    state_ = State::Idle;
  });
}

}  // namespace forms
