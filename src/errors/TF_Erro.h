#pragma once

#include <QDialog>

#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace errors {

// The error dialog: shows the database's readable message for an error, keeping the raw text as
// technical information the user can copy. Errors of the online accounting check list the
// inconsistencies they recorded instead.
class TF_Erro : public QDialog {
  Q_OBJECT
 public:
  explicit TF_Erro(QWidget* parent = nullptr);

  // The handler of every error that escapes a window's event handler.
  void Translate(QObject* sender, const std::exception& error);

  QLabel* Image1;
  QLabel* Image2;
  QPlainTextEdit* Memo1;
  QToolButton* SpeedButton1;
  QMenu* PopupMenu1;
  QAction* Copiarinformaestcnicas1;
  QAction* Fechar1;

 protected:
  void SpeedButton1Click();
  void Copiarinformaestcnicas1Click();

 private:
  void abreSobre(QWidget* janela);

  QString sMensagemTecnica;
};

// The shared instance, made at start-up and destroyed by LibExit.
extern TF_Erro* F_Erro;

}  // namespace errors
