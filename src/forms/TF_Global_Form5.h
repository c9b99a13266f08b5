#pragma once

#include <QDialog>

class QVBoxLayout;

namespace forms {

class TopToolbar;

// Root of the single-record and consultation windows: the white toolbar strip across the top and
// a client area below it for the window's own controls.
class TF_Global_Form5 : public QDialog {
  Q_OBJECT
 public:
  explicit TF_Global_Form5(QWidget* parent = nullptr);

  TopToolbar* Panel_ToolBar;
  // Descendants put their controls here.
  QWidget* clientArea() const { return client_; }

 private:
  QWidget* client_;
};

// The look every window of the module shares.
void applyModuleFont(QWidget& window);

}  // namespace forms
