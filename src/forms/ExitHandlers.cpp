#include "forms/ExitHandlers.h"

#include "forms/Guarded.h"
#include "forms/SilentAbort.h"
#include "forms/TNumEdit.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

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
  if (auto found = handlers_.find(field); found != handlers_.end()) found->second();
  leaving_ = true;
  field->clearFocus();
  leaving_ = false;
}

void ExitHandlers::focusChanged(QWidget* old, QWidget* now) {
  if (leaving_ || checking_ || old == nullptr || old == now || old->window() != window_) return;
  // Focus that goes to another window (a message, a lookup) or away with the whole window comes back
  // by itself: the field was not left.
  if (!window_->isActiveWindow() || (now != nullptr && now->window() != window_)) return;
  if (returning_ != nullptr) {
    // The focus only passed through `old` on its way back to the field that refused to let go.
    if (now == returning_) returning_ = nullptr;
    return;
  }
  if (auto* number = qobject_cast<TNumEdit*>(old); number != nullptr && number->outOfRange()) {
    returning_ = old;  // the box takes its focus back by itself
    return;
  }
  auto found = handlers_.find(old);
  if (found == handlers_.end()) return;
  // A check that moves the focus itself (or shows a message) must not start the check of the field
  // the focus passes through.
  checking_ = true;
  const bool passed = runGuarded(found->second);
  checking_ = false;
  if (!passed) returnFocusTo(old);
}

void ExitHandlers::returnFocusTo(QWidget* field) {
  returning_ = field;
  QPointer<QWidget> target(field);
  QTimer::singleShot(0, this, [target] {
    if (target != nullptr) target->setFocus(Qt::OtherFocusReason);
  });
}

}  // namespace forms
