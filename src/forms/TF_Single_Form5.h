#pragma once

#include "forms/TF_Global_Form5.h"

#include <functional>

class QAction;
class QToolButton;

namespace forms {

class ExitHandlers;
class KeyPreview;

// Single-record windows: Enter moves to the next field, Esc or Sair closes, and fields can carry
// exit handlers that run when the focus leaves them.
class TF_Single_Form5 : public TF_Global_Form5 {
  Q_OBJECT
 public:
  explicit TF_Single_Form5(QWidget* parent = nullptr);

  QToolButton* B_Sair;
  QAction* Sair1;  // PopupMenu3's only entry, shortcut Esc

  // What runs when the focus leaves `field` (see ExitHandlers).
  void setExitHandler(QWidget* field, std::function<void()> handler);

 protected:
  virtual void B_SairClick();
  void Sair1Click();
  // Focus leaves the field being edited, so its exit handler runs first (and may stop the caller).
  void clearActiveControl();
  virtual void FormShow() {}
  void showEvent(QShowEvent* event) override;

 private:
  ExitHandlers* exits_;
  KeyPreview* keyPreview_;
};

}  // namespace forms
