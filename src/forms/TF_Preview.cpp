/*
 * Shows a report in a modal window while its pages are still being made. previewReport creates the
 * window, Execute attaches the report and runs the dialog, and showing it moves the focus to the
 * page box, whose first entry queues generate(). While that runs, progress_ and the report's own
 * progress pointer name the same object, through which pages are counted and the work is
 * cancelled. The paging and zoom controls drive the viewer, and the viewer's signals bring page
 * number and status text back to the box and the status line. Executed means that a generation was
 * begun, not that it succeeded.
 */
#include "forms/TF_Preview.h"

#include "forms/Glyphs.h"
#include "forms/Guarded.h"
#include "forms/PreviewProgress.h"
#include "forms/TF_Global_Form5.h"
#include "forms/TNumEdit.h"
#include "forms/WindowTranslation.h"
#include "forms/WorkbookExport.h"
#include "report/Document.h"
#include "report/Generator.h"
#include "report/PageViewer.h"
#include "report/Progress.h"
#include "report/Report.h"
#include "ui/Interaction.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace forms {

// Null except while previewReport is running.
TF_Preview* F_Preview = nullptr;

namespace {

// One row of the zoom box. The box is filled from the table in order and AdrockComboBox1Change
// looks the choice up by index, so index 5, "50%", gives Zoom::Percent with 50. Adding or moving a
// row needs no other change, except that FormShow expects page width at index 0.
struct ZoomItem {
  const char* caption;
  report::Zoom zoom;
  int percent;
};

// The zoom box's items in their order; the first is the viewer's own start.
const ZoomItem kZoomItems[] = {
    {"Largura da Página", report::Zoom::PageWidth, 100},
    {"Página Inteira", report::Zoom::WholePage, 100},
    {"Tamanho Normal", report::Zoom::Percent, 100},
    {"10%", report::Zoom::Percent, 10},
    {"25%", report::Zoom::Percent, 25},
    {"50%", report::Zoom::Percent, 50},
    {"75%", report::Zoom::Percent, 75},
    {"100%", report::Zoom::Percent, 100},
    {"150%", report::Zoom::Percent, 150},
};

// Page Up and Page Down move by this many single steps of the scroll bar: with a step of 20, by
// 200.
constexpr int kPageScrollLines = 10;

QToolButton* pagingButton(QWidget* parent, const char* name, const QString& hint,
                          QStyle::StandardPixmap icon) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setToolTip(hint);
  button->setIcon(parent->style()->standardIcon(icon));
  button->setAutoRaise(true);
  // The button takes no focus, so after a click the keys still go to the page box and
  // NumEdit1KeyDown.
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedSize(25, 25);
  return button;
}

QToolButton* toolBarButton(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                           Glyph glyph) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setText(caption);
  button->setToolTip(hint);
  button->setIcon(glyphIcon(glyph));
  button->setIconSize(QSize(24, 24));
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedSize(87, 50);
  return button;
}

// Returns the group with an empty row as its layout; the caller adds the controls through
// layout().
QGroupBox* framedGroup(QWidget* parent, const char* name, const QString& title) {
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(QLatin1String(name));
  auto* row = new QHBoxLayout(group);
  row->setContentsMargins(4, 0, 4, 2);
  row->setSpacing(1);
  return group;
}

}  // namespace

TF_Preview::TF_Preview(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("F_Preview"));
  setWindowTitle(QStringLiteral("Visualização"));
  // The type is Qt::Window in place of a dialog's, with hints that give it minimize and maximize
  // buttons.
  setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  applyModuleFont(*this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Creates the page box, the zoom box and the buttons, so it has to run before the connections
  // below take their pointers.
  buildToolBar();
  column->addWidget(ToolBar1);

  ppViewer1 = new report::PageViewer(this);
  ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
  // The viewer takes no focus by click or Tab. Its scrolling keys are caught at the page box and
  // applied to its scroll bars by NumEdit1KeyDown.
  ppViewer1->setFocusPolicy(Qt::NoFocus);
  QPalette page = ppViewer1->palette();  // pages in the window colour (white), not the dialog grey
  page.setColor(QPalette::Window, page.color(QPalette::Base));
  ppViewer1->setPalette(page);
  column->addWidget(ppViewer1, 1);

  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFixedHeight(15);
  auto* statusRow = new QHBoxLayout(Panel1);
  statusRow->setContentsMargins(4, 0, 4, 0);
  L_Status = new QLabel(QStringLiteral("..."), Panel1);
  L_Status->setObjectName(QStringLiteral("L_Status"));
  statusRow->addWidget(L_Status);
  column->addWidget(Panel1);

  buildMenu();
  joinInterfaceLanguage(*this);  // the export command's caption and hint

  connect(ppViewer1, &report::PageViewer::pageChanged, this, &TF_Preview::ppViewer1PageChange);
  connect(ppViewer1, &report::PageViewer::statusChanged, this, &TF_Preview::ppViewer1StatusChange);
  connect(NumEdit1, &TNumEdit::entered, this, [this] { runGuarded([this] { NumEdit1Enter(); }); });
  connect(NumEdit1, &TNumEdit::exited, this, [this] { runGuarded([this] { NumEdit1Exit(); }); });
  // Connected after the box is filled: adding the first item moves the index from -1 to 0, which
  // would otherwise call AdrockComboBox1Change during construction.
  connect(AdrockComboBox1, &QComboBox::currentIndexChanged, this,
          [this] { runGuarded([this] { AdrockComboBox1Change(); }); });
  const std::pair<QToolButton*, void (TF_Preview::*)()> clicks[] = {
      {SpeedButton3, &TF_Preview::SpeedButton3Click}, {SpeedButton4, &TF_Preview::SpeedButton4Click},
      {SpeedButton5, &TF_Preview::SpeedButton5Click}, {SpeedButton6, &TF_Preview::SpeedButton6Click},
      {B_Imprime, &TF_Preview::B_ImprimeClick},       {B_Sair, &TF_Preview::B_SairClick},
      {B_Exporta, &TF_Preview::B_ExportaClick},
  };
  // The table is gone once the constructor returns, so each connection keeps its own copy of the
  // handler pointer. B_Cancela is connected apart because it talks to the progress object and has
  // no handler method.
  for (const auto& [button, handler] : clicks)
    connect(button, &QToolButton::clicked, this,
            [this, handler] { runGuarded([&] { (this->*handler)(); }); });
  connect(B_Cancela, &QToolButton::clicked, this, [this] {
    // The click arrives while generate() is still on the call stack. The cancel ends
    // report::generate with report::Cancelled, which generate() catches. Outside a generation the
    // pointer is null and the click does nothing.
    if (progress_ != nullptr) progress_->cancel();
  });
  NumEdit1->installEventFilter(this);
}

void TF_Preview::buildToolBar() {
  ToolBar1 = new QWidget(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setFixedHeight(55);
  auto* column = new QVBoxLayout(ToolBar1);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(2, 2, 2, 0);
  row->setSpacing(0);
  column->addLayout(row, 1);
  auto* bottomEdge = new QFrame(ToolBar1);
  bottomEdge->setFrameShape(QFrame::HLine);
  bottomEdge->setFrameShadow(QFrame::Sunken);
  column->addWidget(bottomEdge);

  B_Sair = toolBarButton(ToolBar1, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                         Glyph::Exit);
  B_Imprime = toolBarButton(ToolBar1, "B_Imprime", QStringLiteral("&Imprime"),
                            QStringLiteral("Imprimir o relatório"), Glyph::Print);
  B_Exporta = toolBarButton(ToolBar1, "B_Exporta", QStringLiteral("E&xporta"),
                            QStringLiteral("Exportar para Excel"), Glyph::Export);
  B_Cancela = toolBarButton(ToolBar1, "B_Cancela", QStringLiteral("&Cancela"),
                            QStringLiteral("Interromper a geração do relatório"), Glyph::Cancel);
  B_Cancela->hide();
  auto* divider = new QFrame(ToolBar1);
  divider->setFrameShape(QFrame::VLine);
  divider->setFrameShadow(QFrame::Sunken);
  divider->setFixedWidth(8);

  Panel4 = new QWidget(ToolBar1);
  Panel4->setObjectName(QStringLiteral("Panel4"));
  auto* groups = new QHBoxLayout(Panel4);
  groups->setContentsMargins(0, 0, 0, 2);
  groups->setSpacing(4);

  Panel2 = framedGroup(Panel4, "Panel2", QStringLiteral("Paginação"));
  SpeedButton3 =
      pagingButton(Panel2, "SpeedButton3", QStringLiteral("Primeira página"), QStyle::SP_MediaSkipBackward);
  SpeedButton4 =
      pagingButton(Panel2, "SpeedButton4", QStringLiteral("Página anterior"), QStyle::SP_MediaSeekBackward);
  NumEdit1 = new TNumEdit(Panel2);
  NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
  NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
  NumEdit1->setAlignment(Qt::AlignCenter);
  NumEdit1->setDecimals(0);
  NumEdit1->setShowSeparator(true);
  NumEdit1->setValue(1);
  NumEdit1->setFixedWidth(50);
  SpeedButton5 =
      pagingButton(Panel2, "SpeedButton5", QStringLiteral("Próxima página"), QStyle::SP_MediaSeekForward);
  SpeedButton6 =
      pagingButton(Panel2, "SpeedButton6", QStringLiteral("Última página"), QStyle::SP_MediaSkipForward);
  for (QWidget* control :
       std::initializer_list<QWidget*>{SpeedButton3, SpeedButton4, NumEdit1, SpeedButton5, SpeedButton6})
    Panel2->layout()->addWidget(control);

  Panel3 = framedGroup(Panel4, "Panel3", QStringLiteral("Zoom"));
  AdrockComboBox1 = new QComboBox(Panel3);
  AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
  for (const ZoomItem& item : kZoomItems) AdrockComboBox1->addItem(QString::fromUtf8(item.caption));
  AdrockComboBox1->setMinimumContentsLength(16);
  Panel3->layout()->addWidget(AdrockComboBox1);

  groups->addWidget(Panel2);
  groups->addWidget(Panel3);
  for (QWidget* control :
       std::initializer_list<QWidget*>{B_Sair, B_Imprime, B_Exporta, B_Cancela, divider, Panel4})
    row->addWidget(control);
  row->addStretch(1);
  // The page box is the first control to take the focus: that is what generates the report.
  setTabOrder(NumEdit1, AdrockComboBox1);
}

void TF_Preview::buildMenu() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  // Each row holds the address of the member to fill, since the actions do not exist yet when the
  // table is written. The same address tells the loop where the separators go.
  struct Item {
    QAction** action;
    const char* name;
    const char* caption;
    QKeySequence shortcut;
    void (TF_Preview::*handler)();
  };
  const Item items[] = {
      {&Imprime1, "Imprime1", "Imprime", QKeySequence(Qt::CTRL | Qt::Key_P), &TF_Preview::Imprime1Click},
      {&Irparapgina1, "Irparapgina1", "Ir para página ...", QKeySequence(Qt::CTRL | Qt::Key_G),
       &TF_Preview::Irparapgina1Click},
      {&Zoom1, "Zoom1", "Zoom", QKeySequence(Qt::CTRL | Qt::Key_Z), &TF_Preview::Zoom1Click},
      {&Sair1, "Sair1", "Sair", QKeySequence(Qt::Key_Escape), &TF_Preview::Sair1Click},
  };
  for (const Item& item : items) {
    // Separators before these two give the groups print, then page and zoom, then exit.
    if (item.action == &Irparapgina1 || item.action == &Sair1) PopupMenu1->addSeparator();
    QAction* action = PopupMenu1->addAction(QString::fromUtf8(item.caption));
    action->setObjectName(QLatin1String(item.name));
    action->setShortcut(item.shortcut);
    addAction(action);  // the shortcuts work without opening the menu
    connect(action, &QAction::triggered, this,
            [this, handler = item.handler] { runGuarded([&] { (this->*handler)(); }); });
    *item.action = action;
  }
}

// The report is attached before the dialog runs, because the showing starts the chain that ends in
// generate(), which reads report_.
void TF_Preview::Execute(report::Report& report) {
  report_ = &report;
  // Placed over the whole screen as well: a window manager that maps the dialog before it takes in
  // the maximized state (or drops it) still shows it full-size, never at its small design size.
  if (const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : this->screen())
    setGeometry(screen->availableGeometry());
  setWindowState(windowState() | Qt::WindowMaximized);
  ui::interaction().execDialog(this);
}

void TF_Preview::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Guarded because Qt does not support exceptions that leave an event handler.
  runGuarded([this] { FormShow(); });
}

void TF_Preview::FormShow() {
  // Cleared before the focus is set below: NumEdit1Enter does nothing while this is true, so in
  // the other order no report would be generated.
  Executed = false;
  const QSignalBlocker quiet(AdrockComboBox1);  // the viewer already starts in page-width zoom
  AdrockComboBox1->setCurrentIndex(0);
  NumEdit1->setFocus(Qt::TabFocusReason);
}

void TF_Preview::generate() {
  // Marked first: a report that fails to generate is not tried again on every return of the focus,
  // which would bring the error back each time its dialog closes.
  Executed = true;
  // Has to stay ahead of setGenerating, which writes to report_ without checking it.
  if (report_ == nullptr) return;
  // The pages are shown as they are made: the first one while the rest are still to come.
  auto document = std::make_shared<report::Document>();
  // Ownership is shared with the viewer, which goes on showing the pages after this function has
  // returned.
  ppViewer1->setDocument(document);
  ppViewer1->setPages(0, report::Extent::Growing);
  L_Status->setText(QStringLiteral("Gerando o relatório..."));
  PreviewProgress progress(*L_Status,
                           [this](int pages) { ppViewer1->setPages(pages, report::Extent::Growing); });
  // Ties the generating state to this scope. It is declared after progress and so destroyed before
  // it: both pointers to progress are cleared while the object still exists, whether generation
  // ends normally, by cancel or by an error.
  struct Generating {
    TF_Preview& window;
    Generating(TF_Preview& w, PreviewProgress& p) : window(w) { window.setGenerating(&p); }
    ~Generating() { window.setGenerating(nullptr); }
  } generating(*this, progress);
  // The handlers below run while `generating` is still alive, so printing is enabled again only
  // after the viewer has its final page count and extent.
  try {
    report::generate(*report_, *document);
    ppViewer1->setPages(document->pageCount(), report::Extent::Whole);
  } catch (const report::Cancelled&) {
    // The pages made so far stay to be read and printed, as a part of the report.
    ppViewer1->setPages(document->pageCount(), report::Extent::Part);
    const int pages = document->pageCount();
    // The count is written in the Brazilian manner whatever the system's locale: 1 gives "1
    // página", 0 gives "0 páginas" and 1234 gives "1.234 páginas".
    L_Status->setText(QStringLiteral("Geração cancelada: %1 %2")
                          .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(pages),
                               pages == 1 ? QStringLiteral("página") : QStringLiteral("páginas")));
  } catch (...) {
    // The error goes on to the error dialog; the status line must not keep counting pages behind it
    // as if the report were still being made.
    ppViewer1->setPages(document->pageCount(), report::Extent::Part);
    L_Status->setText(QStringLiteral("Falha ao gerar o relatório"));
    throw;
  }
}

// The progress lets events through between pages: Cancela stops the generation, the pages made so
// far can be paged and zoomed; printing and exporting wait for the end (they would print a part
// unasked, or generate again).
void TF_Preview::setGenerating(PreviewProgress* progress) {
  // Called with the object at the start and with null at the end. Both pointers must change
  // together: this one serves Cancela and done(), the report's one serves the generation.
  progress_ = progress;
  report_->progress = progress;
  B_Cancela->setVisible(progress != nullptr);
  B_Imprime->setEnabled(progress == nullptr);
  // The action has an enabled state of its own; without this line the menu entry and Ctrl+P would
  // stay active beside a disabled button.
  Imprime1->setEnabled(progress == nullptr);
  B_Exporta->setEnabled(progress == nullptr);
}

void TF_Preview::done(int result) {
  // generate() runs from the dialog's own event loop, and that loop cannot end before generate()
  // returns. Without the cancel, a closed window would keep its caller waiting until the whole
  // report was made.
  if (progress_ != nullptr) progress_->cancel();
  QDialog::done(result);
}

void TF_Preview::NumEdit1Enter() {
  if (Executed) return;
  // Set here as well as in generate(), because the queued call has not run yet: a second entry
  // into the box before then would queue a second generation.
  Executed = true;
  // Made from the window's event loop, not from within its showing: a close meanwhile must find the
  // loop it ends (before it exists, exec would then wait on a hidden window).
  QMetaObject::invokeMethod(
      this, [this] { runGuarded([this] { generate(); }); }, Qt::QueuedConnection);
}

void TF_Preview::NumEdit1Exit() {
  // Runs on leaving the box and on Enter. An empty box asks for page 0, which is no page, and the
  // number is then set back to the page the viewer is on.
  ppViewer1->gotoPage(NumEdit1->text().isEmpty() ? 0 : static_cast<int>(NumEdit1->value()));
  // The viewer keeps to a valid page; the box shows where it stayed.
  NumEdit1->setValue(ppViewer1->pageNumber());
}

// Gets the key presses of the page box from eventFilter. The key is not consumed, so the box
// handles it afterwards too: digits are typed as usual, and Home also reaches the box's own
// editing.
void TF_Preview::NumEdit1KeyDown(const QKeyEvent& key) {
  QScrollBar* vertical = ppViewer1->verticalScrollBar();
  QScrollBar* horizontal = ppViewer1->horizontalScrollBar();
  // Ctrl must be the only modifier. Ctrl+Shift+Home, for example, takes the plain branch and
  // scrolls to the top of the page instead of going to the first one.
  const bool ctrlOnly = key.modifiers() == Qt::ControlModifier;
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      NumEdit1Exit();
      break;
    case Qt::Key_Up:
      // A scroll bar keeps its value within its range, so a step past either end needs no check
      // here or below.
      vertical->setValue(vertical->value() - vertical->singleStep());
      break;
    case Qt::Key_Down:
      vertical->setValue(vertical->value() + vertical->singleStep());
      break;
    case Qt::Key_Left:
      horizontal->setValue(horizontal->value() - horizontal->singleStep());
      break;
    case Qt::Key_Right:
      horizontal->setValue(horizontal->value() + horizontal->singleStep());
      break;
    case Qt::Key_PageUp:
      // Only at the top does the key turn the page, and it then shows the bottom of the earlier
      // one so that reading goes on upwards. With a step of 20 and a value of 350, the first press
      // gives 150, the second gives -50, held at 0, and the third turns the page.
      if (vertical->value() == 0) {
        ppViewer1->priorPage();
        // The maximum is read after the page change, so that it is the one in force for the page
        // now shown.
        vertical->setValue(vertical->maximum());
      } else {
        vertical->setValue(vertical->value() - kPageScrollLines * vertical->singleStep());
      }
      break;
    case Qt::Key_PageDown:
      // The mirror of Page Up: the next page starts at its top. A page that fits the window has a
      // maximum of 0, equal to its value, so a single press turns it.
      if (vertical->value() == vertical->maximum()) {
        ppViewer1->nextPage();
        vertical->setValue(0);
      } else {
        vertical->setValue(vertical->value() + kPageScrollLines * vertical->singleStep());
      }
      break;
    case Qt::Key_Home:
      if (ctrlOnly)
        ppViewer1->firstPage();
      else
        vertical->setValue(0);
      break;
    case Qt::Key_End:
      if (ctrlOnly)
        ppViewer1->lastPage();
      else
        vertical->setValue(vertical->maximum());
      break;
    default:
      break;
  }
}

// Sees the page box's events before the box does. Key presses are acted on and passed along, while
// a shortcut override that matches a menu command is kept from the box.
bool TF_Preview::eventFilter(QObject* watched, QEvent* event) {
  if (watched == NumEdit1) {
    if (event->type() == QEvent::KeyPress) {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      runGuarded([&] { NumEdit1KeyDown(key); });
    } else if (event->type() == QEvent::ShortcutOverride) {
      // The menu's shortcuts win over the box's own (Ctrl+Z is the zoom command here, not undo).
      const auto& key = static_cast<const QKeyEvent&>(*event);
      const QKeySequence pressed(key.keyCombination());
      // actions() holds the menu's commands because buildMenu also adds them to the window.
      // Returning true leaves the event unaccepted, and Qt then treats the key as a shortcut
      // instead of sending it to the box as typing.
      for (const QAction* action : actions())
        if (action->shortcut() == pressed) return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TF_Preview::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1->popup(event->globalPos()); }

void TF_Preview::AdrockComboBox1Change() {
  // The index is valid as long as the box holds exactly the rows of the table; an emptied box
  // would give -1.
  const ZoomItem& item = kZoomItems[AdrockComboBox1->currentIndex()];
  ppViewer1->setZoom(item.zoom, item.percent);
  // Hands the keyboard back to the page box, so the scrolling keys work right after a zoom is
  // chosen.
  NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::ppViewer1PageChange(int page) { NumEdit1->setValue(page); }

void TF_Preview::ppViewer1StatusChange(const QString& text) { L_Status->setText(text); }

void TF_Preview::SpeedButton3Click() { ppViewer1->firstPage(); }

void TF_Preview::SpeedButton4Click() { ppViewer1->priorPage(); }

void TF_Preview::SpeedButton5Click() { ppViewer1->nextPage(); }

void TF_Preview::SpeedButton6Click() { ppViewer1->lastPage(); }

void TF_Preview::B_ImprimeClick() {
  // Covers a print asked for before the page box has had the focus. The call is direct, so the
  // pages are there, or the error has been thrown, before the count is checked.
  if (!Executed) generate();
  // Zero pages can mean no report, a generation that failed or was cancelled before its first
  // page, or an empty report.
  if (ppViewer1->pageCount() == 0) {
    ui::messageBox(this, ui::Icon::Information, windowTitle(),
                   QStringLiteral("Não há páginas para imprimir."));
    return;
  }
  // A new printer for each command, so choices made in the dialog are not carried over to the next
  // print.
  QPrinter printer;
  if (ui::interaction().printDialog(this, printer)) ppViewer1->print(printer);
}

void TF_Preview::B_ExportaClick() {
  // Works from the report and not from the pages in the viewer, so it does not look at Executed or
  // the page count.
  if (report_ != nullptr) exportWorkbook(this, *report_);
}

void TF_Preview::B_SairClick() { close(); }

// click() does nothing on a disabled button, so the command follows the button's state and its
// guarded path.
void TF_Preview::Imprime1Click() { B_Imprime->click(); }

void TF_Preview::Irparapgina1Click() { NumEdit1->setFocus(Qt::ShortcutFocusReason); }

void TF_Preview::Zoom1Click() { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); }

void TF_Preview::Sair1Click() { B_Sair->click(); }

void previewReport(QWidget* owner, report::Report& report) {
  F_Preview = new TF_Preview(owner);
  // Runs on a normal return and on an exception alike. Without the delete the window would stay
  // alive as a child of `owner` until that is destroyed, and one more would be added with each
  // preview.
  struct Release {
    ~Release() {
      delete F_Preview;
      F_Preview = nullptr;
    }
  } release;
  F_Preview->Execute(report);
}

}  // namespace forms
