#include "errors/TF_Erro.h"

#include "data/Query.h"
#include "errors/ErroArtwork.h"
#include "errors/InconsistenciaContabil.h"
#include "forms/SilentAbort.h"
#include "ui/Interaction.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWindow>

namespace errors {

TF_Erro* F_Erro = nullptr;

namespace {

const QColor kNavy(0, 0, 128);

// Raised by the database's online accounting check; such errors list the inconsistencies instead.
const QString kMarcadorContabil = QStringLiteral("CTB_ONLINE");

QString mensagemLegivel(const QString& textoErro) {
  data::Query query;
  query.setSql({QStringLiteral("select nalvo.pkg_erro.mensagem_erro(:1) mensagem from dual")});
  query.setString(QStringLiteral("1"), textoErro);
  query.open();
  return query.asString(QStringLiteral("mensagem"));
}

// The text "Copiar informações técnicas" puts on the clipboard: five entries, each on its own line.
QString informacoesTecnicas(const QString& mensagemExibida, const QString& mensagemTecnica) {
  // The memo's text, as its lines give it, ends with a line break of its own.
  const QString memo = mensagemExibida.isEmpty() || mensagemExibida.endsWith(QLatin1Char('\n'))
                           ? mensagemExibida
                           : mensagemExibida + QLatin1Char('\n');
  const QString entries[] = {QStringLiteral("****** Mensagem Exibida ******"), memo, QString(),
                             QStringLiteral("****** Mensagem Técnica ******"), mensagemTecnica};
  QString text;
  for (const QString& entry : entries) text += entry + QLatin1Char('\n');
  return text;
}

}  // namespace

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("F_Erro"));
  setWindowTitle(QStringLiteral("Mensagem"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFixedSize(479, 208);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(rect());
  Image1->setPixmap(fundoErro(size()));

  Image2 = new QLabel(this);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setGeometry(164, 14, 53, 57);
  Image2->setPixmap(iconeErro(Image2->size()));

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(159, 71, 305, 90);
  Memo1->setReadOnly(true);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  QPalette navyText = Memo1->palette();
  navyText.setColor(QPalette::Text, kNavy);
  navyText.setColor(QPalette::Base, Qt::white);
  Memo1->setPalette(navyText);
  Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("&OK"));
  SpeedButton1->setGeometry(270, 169, 100, 25);
  SpeedButton1->setAutoRaise(true);
  SpeedButton1->setCursor(Qt::PointingHandCursor);
  SpeedButton1->setFocusPolicy(Qt::NoFocus);  // the memo is the only control that holds the focus
  QFont bold = SpeedButton1->font();
  bold.setBold(true);
  SpeedButton1->setFont(bold);
  QPalette navyButton = SpeedButton1->palette();
  navyButton.setColor(QPalette::ButtonText, kNavy);
  SpeedButton1->setPalette(navyButton);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
  Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
  Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
  Fechar1->setObjectName(QStringLiteral("Fechar1"));
  Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
  addAction(Fechar1);  // Enter closes the dialog without opening the menu

  connect(SpeedButton1, &QToolButton::clicked, this, &TF_Erro::SpeedButton1Click);
  connect(Fechar1, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
  connect(Copiarinformaestcnicas1, &QAction::triggered, this, &TF_Erro::Copiarinformaestcnicas1Click);
  connect(Memo1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });
}

void TF_Erro::Translate(QObject* sender, const std::exception& error) {
  if (dynamic_cast<const forms::SilentAbort*>(&error) != nullptr) return;
  const QString texto = QString::fromUtf8(error.what());
  if (texto.contains(kMarcadorContabil)) {
    ProcessaInconsistenciaContabil();
    return;
  }
  sMensagemTecnica = texto;
  QString mensagem;
  try {
    mensagem = mensagemLegivel(texto);
  } catch (const std::exception&) {
    // Without the database's wording (the connection may be what failed) the user still reads
    // what happened, as raised.
    ui::messageBox(QApplication::activeWindow(), ui::Icon::Error, windowTitle(), texto);
    return;
  }
  Memo1->setPlainText(mensagem);
  Memo1->setFocus();
  abreSobre(QApplication::activeWindow());
  ui::interaction().execDialog(this);
}

// The shared dialog has no owner window: without one it may open behind the window that failed (a
// maximized preview above all), which then looks stuck while the message waits unseen behind it.
void TF_Erro::abreSobre(QWidget* janela) {
  if (janela == this) return;
  winId();  // the native window that carries the owner
  windowHandle()->setTransientParent(janela != nullptr ? janela->window()->windowHandle() : nullptr);
}

void TF_Erro::SpeedButton1Click() { done(QDialog::Accepted); }

void TF_Erro::Copiarinformaestcnicas1Click() {
  ui::interaction().setClipboardText(informacoesTecnicas(Memo1->toPlainText(), sMensagemTecnica));
}

}  // namespace errors
