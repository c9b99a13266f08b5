/*
 * Runs the report preview modally on generated listings and checks its page box, scrolling, zoom,
 * shortcuts, printing and behaviour while pages are still being made. A test builds a Listing and
 * passes run a script, which starts once the generation has finished, failed or been stopped. What
 * happens during the generation is driven from the detail band's beforePrint hook instead, by
 * queueing clicks that the window handles between pages. Errors go to a handler that records them,
 * so a test must check that list as well.
 */
#include "forms/Guarded.h"
#include "forms/TF_Preview.h"
#include "forms/TF_Print_Form5.h"
#include "forms/TNumEdit.h"
#include "report/Document.h"
#include "report/PageViewer.h"
#include "report/Report.h"
#include "report/TableDataSet.h"
#include "support/EventWatch.h"
#include "support/ScriptedInteraction.h"

#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

// A plain listing of numbered lines, long enough for several pages; counts its generations.
class Listing {
 public:
  // Each line carries its own number, from "linha 1" on, so a test can tell from the text how far
  // the pages go.
  explicit Listing(int lines) : rows_({"N"}) {
    for (int i = 1; i <= lines; ++i) rows_.append({QStringLiteral("linha %1").arg(i)});
    report.page = report::PageSetup::a4(report::Orientation::Portrait);
    // The report points to rows_ and the hook below captures this, so a Listing must not be moved
    // or copied and must outlive the preview's use of its report.
    report.body.dataSet = &rows_;
    report.body.detail = report::Band("detail", 6);
    report.body.detail.add(report::Element::field({0, 0, 60, 5}, "N"));
    report.beforePrint = [this](report::Report&) {
      // Counted before the possible throw, so a failed generation counts as well.
      ++generations;
      if (failing) throw std::runtime_error("falha ao gerar");
    };
  }

  report::Report report;
  int generations = 0;
  bool failing = false;

 private:
  report::TableDataSet rows_;
};

class Preview : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::setErrorHandler([this](const std::exception& error) { errors.push_back(error.what()); });
  }
  // The handler holds a pointer to the fixture and must not outlive it.
  void TearDown() override { forms::setErrorHandler({}); }

  // Runs the preview modally on `listing`, with `script` driving it while it is shown.
  void run(Listing& listing, std::function<void()> script) {
    scripted.dialogScripts.push_back([script](QDialog&) { script(); });
    preview.Execute(listing.report);
  }

  QScrollBar& vertical() { return *preview.ppViewer1->verticalScrollBar(); }
  // Keys go to the page box even when they are meant to scroll the viewer, since that is where the
  // focus rests while the preview is used.
  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(preview.NumEdit1, k, modifiers);
  }

  test::ScriptedInteraction scripted;
  forms::TF_Preview preview;
  std::vector<std::string> errors;
};

// The generation is tied to the page box getting the focus, which happens as the window shows.
// Later focus changes in the same showing must not make the report again, but a second showing
// must.
TEST_F(Preview, GeneratesOnceEachShowingWhenThePageBoxFirstTakesTheFocus) {
  Listing listing(300);
  run(listing, [&] {
    EXPECT_TRUE(preview.NumEdit1->hasFocus());
    EXPECT_EQ(listing.generations, 1);
    preview.AdrockComboBox1->setFocus();
    // Leaving the box and coming back gives it the focus a second time, the case that could start
    // another generation.
    preview.NumEdit1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(listing.generations, 1);
    EXPECT_GT(preview.ppViewer1->pageCount(), 2);
    EXPECT_EQ(preview.L_Status->text(), QString("Página 1 de %1").arg(preview.ppViewer1->pageCount()));
  });
  // The listing is the same object, so its count carries on from the first showing.
  run(listing, [&] { EXPECT_EQ(listing.generations, 2); });
  EXPECT_TRUE(errors.empty());
}

// The preview covers the screen's available area once shown, and still does where the window
// system drops the maximized state (a window manager that maps it first, or ignores the state).
TEST_F(Preview, OpensOverTheScreensAvailableAreaEvenWithoutTheMaximizedState) {
  Listing listing(3);
  run(listing, [&] {
    const QRect available = preview.screen()->availableGeometry();
    EXPECT_TRUE(preview.isMaximized());
    EXPECT_EQ(preview.frameGeometry(), available);
    // Dropping the state by hand stands for a window system that does not keep it.
    preview.setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    const QSize size = preview.frameGeometry().size();
    // Containing the area is enough here: without the maximized state the frame may be larger than
    // the screen's free area but must not leave part of it uncovered.
    EXPECT_TRUE(preview.frameGeometry().contains(available))
        << "left at " << size.width() << "x" << size.height();
  });
}

TEST_F(Preview, PageBoxFollowsTheViewerAndGoesToTheTypedPage) {
  Listing listing(300);
  run(listing, [&] {
    const int last = preview.ppViewer1->pageCount();
    // SpeedButton6 goes to the last page and SpeedButton4 goes back one, and the box must show the
    // new number each time.
    preview.SpeedButton6->click();
    EXPECT_EQ(preview.NumEdit1->value(), last);
    preview.SpeedButton4->click();
    EXPECT_EQ(preview.NumEdit1->value(), last - 1);

    struct Typed {
      QString text;
      int page;
    };
    // A number past the end, such as 999, goes to the last page, and the box is corrected to the
    // page really shown.
    for (const Typed& typed : {Typed{"2", 2}, Typed{"999", last}}) {
      // The digits must replace the number already in the box, not be added to it.
      preview.NumEdit1->selectAll();
      QTest::keyClicks(preview.NumEdit1, typed.text);
      key(Qt::Key_Return);
      EXPECT_EQ(preview.ppViewer1->pageNumber(), typed.page) << typed.text.toStdString();
      EXPECT_EQ(preview.NumEdit1->value(), typed.page);
    }
  });
}

// Each case sets a page and a scroll position, presses one key and checks both again. Page Down
// and Page Up change the page only from the edge they move towards. Ctrl+Home and Ctrl+End change
// the page, while Home alone and Ctrl+Shift+End move within it.
TEST_F(Preview, PageKeysScrollWithinThePageAndCrossPagesAtTheEdges) {
  Listing listing(300);
  enum Position { Top, Middle, Bottom };
  struct Case {
    const char* what;
    int fromPage;  // 0: the last page
    Position from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int toPage;
    Position to;
  };
  const Case cases[] = {
      {"Page Down at the bottom goes to the next page's top", 1, Bottom, Qt::Key_PageDown, {}, 2, Top},
      {"Page Down at the bottom of the last page keeps it, at its top",
       0,
       Bottom,
       Qt::Key_PageDown,
       {},
       0,
       Top},
      {"Page Up at the top goes to the previous page's bottom", 2, Top, Qt::Key_PageUp, {}, 1, Bottom},
      {"Ctrl+End jumps to the last page", 1, Top, Qt::Key_End, Qt::ControlModifier, 0, Top},
      {"Ctrl+Shift+End only scrolls to the bottom", 1, Top, Qt::Key_End,
       Qt::ControlModifier | Qt::ShiftModifier, 1, Bottom},
      {"Ctrl+Home jumps to the first page", 2, Middle, Qt::Key_Home, Qt::ControlModifier, 1, Middle},
      {"Home scrolls to the top", 2, Middle, Qt::Key_Home, {}, 2, Top},
  };
  run(listing, [&] {
    // At a fixed 100% the page is taller than the window, which gives the scroll bar a range to
    // test. A zoom that fits the whole page would leave none.
    preview.AdrockComboBox1->setCurrentText("100%");
    const int last = preview.ppViewer1->pageCount();
    // With more than twenty steps the middle is over ten steps from either end, so the ten-step
    // move at the end of the test cannot be cut short.
    ASSERT_GT(vertical().maximum(), 20 * vertical().singleStep());
    // Works out the bar's value at the time of the call, so it follows the current range.
    const auto position = [&](Position p) {
      return p == Top ? 0 : p == Bottom ? vertical().maximum() : vertical().maximum() / 2;
    };
    for (const Case& c : cases) {
      // The page is set before the scroll position, because changing the page can move the bar.
      preview.ppViewer1->gotoPage(c.fromPage == 0 ? last : c.fromPage);
      vertical().setValue(position(c.from));
      key(c.key, c.modifiers);
      EXPECT_EQ(preview.ppViewer1->pageNumber(), c.toPage == 0 ? last : c.toPage) << c.what;
      EXPECT_EQ(vertical().value(), position(c.to)) << c.what;
    }
    // Within the page Page Down moves ten lines.
    vertical().setValue(0);
    key(Qt::Key_PageDown);
    EXPECT_EQ(vertical().value(), 10 * vertical().singleStep());
  });
}

TEST_F(Preview, ZoomItemsSetTheViewerAndNormalSizeIsHundredPercent) {
  Listing listing(10);
  run(listing, [&] {
    EXPECT_EQ(preview.AdrockComboBox1->currentText(), "Largura da Página");
    // Picks a zoom item as a user would and returns the scale that results. It also checks that
    // choosing an item hands the focus back to the page box.
    const auto scaleOf = [&](const QString& item) {
      // Without this the page box might have had the focus all along and the check below would
      // prove nothing.
      preview.AdrockComboBox1->setFocus();
      preview.AdrockComboBox1->setCurrentText(item);
      EXPECT_TRUE(preview.NumEdit1->hasFocus()) << item.toStdString();
      return preview.ppViewer1->scale();
    };
    EXPECT_DOUBLE_EQ(scaleOf("Tamanho Normal"), 1.0);
    EXPECT_EQ(preview.ppViewer1->zoom(), report::Zoom::Percent);
    EXPECT_DOUBLE_EQ(scaleOf("100%"), 1.0);
    EXPECT_DOUBLE_EQ(scaleOf("25%"), 0.25);
    // For the fitted zooms the scale depends on the window's size, so the mode is checked instead.
    scaleOf("Página Inteira");
    EXPECT_EQ(preview.ppViewer1->zoom(), report::Zoom::WholePage);
    scaleOf("Largura da Página");
    EXPECT_EQ(preview.ppViewer1->zoom(), report::Zoom::PageWidth);
  });
}

TEST_F(Preview, MenuShortcutsWinOverThePageBox) {
  Listing listing(10);
  bool closed = false;
  run(listing, [&] {
    // In a plain line edit Ctrl+Z means undo; here it must reach the menu and move the focus to
    // the zoom box.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(preview.AdrockComboBox1->hasFocus());
    // Sent from the zoom box, so the shortcut has to work whichever control has the focus.
    QTest::keyClick(preview.AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(preview.NumEdit1->hasFocus());
    key(Qt::Key_P, Qt::ControlModifier);  // the print dialog, answered "cancel"
    EXPECT_EQ(scripted.printDialogs, 1);
    key(Qt::Key_Escape);
    // Read straight after the key, inside the script, to show that Escape itself closed the window
    // and not the end of the script.
    closed = !preview.isVisible();
  });
  EXPECT_TRUE(closed);
}

// While the report is made, the window's events get through between pages: the status line shows
// the pages made so far, a queued Cancela or close stops the generation at that page, and a queued
// print neither prints nor generates again. Cancela keeps the pages made.
TEST_F(Preview, GenerationShowsItsPagesAndStopsAtOnceOnCancelOrClose) {
  const struct {
    const char* what;
    QToolButton* forms::TF_Preview::*button;
    bool staysOpen;
  } cases[] = {{"Cancela", &forms::TF_Preview::B_Cancela, true}, {"Sair", &forms::TF_Preview::B_Sair, false}};
  for (const auto& c : cases) {
    // Long enough that stopping at page 3 leaves most of the report unmade.
    Listing listing(3000);
    int lastPage = 0;
    QString statusOnPage3;
    listing.report.body.detail.beforePrint = [&](report::Band&) {
      // The hook runs for every line. Comparing with the page of the line before makes this true
      // once, on the first line of page 3.
      if (listing.report.pageNumber() == 3 && lastPage == 2) {
        statusOnPage3 = preview.L_Status->text();
        // The clicks are queued so that the window handles them when it next processes events, not
        // in the middle of printing a band. Print comes first, so it arrives while the generation
        // is still running and has to be refused.
        QMetaObject::invokeMethod(preview.B_Imprime, &QToolButton::click, Qt::QueuedConnection);
        QMetaObject::invokeMethod(preview.*c.button, &QToolButton::click, Qt::QueuedConnection);
      }
      lastPage = listing.report.pageNumber();
    };
    bool open = false;
    QString status;
    run(listing, [&] {
      open = preview.isVisible();
      status = preview.L_Status->text();
      EXPECT_FALSE(preview.B_Cancela->isVisible()) << c.what;
      EXPECT_TRUE(preview.B_Imprime->isEnabled() && preview.SpeedButton6->isEnabled()) << c.what;
      // After Sair the window is closed, but the pages made are still in the viewer and can be
      // moved through.
      preview.SpeedButton6->click();
      EXPECT_EQ(preview.ppViewer1->pageNumber(), 3) << c.what;
    });
    // On the first line of page 3 two pages are complete, and the viewer is still on page 1.
    EXPECT_EQ(statusOnPage3, "Página 1 de 2…") << c.what;
    // The cancel was queued on page 3, so that page is finished and no line of page 4 is printed.
    EXPECT_EQ(lastPage, 3) << c.what << ": generation stops with the page being made";
    EXPECT_EQ(open, c.staysOpen) << c.what;
    if (c.staysOpen) {
      EXPECT_EQ(status, "Geração cancelada: 3 páginas");
    }
    EXPECT_EQ(listing.generations, 1) << c.what;
    EXPECT_EQ(scripted.printDialogs, 0) << c.what;
    // The preview hooks into the report's progress while it runs and must take the hook away
    // again, also when the generation is stopped early.
    EXPECT_EQ(listing.report.progress, nullptr) << c.what;
  }
  EXPECT_TRUE(errors.empty());
}

// The pages show as they are made: page 1 is painted while later ones are still being made (a
// two-pass report that does not print its page count has no counting pass to wait for), the pages
// so far can be paged meanwhile, and Cancela at page 8 keeps those 8 pages, to be read and printed
// as a part of the report.
TEST_F(Preview, PagesShowWhileTheRestAreMadeAndCancelKeepsThemPrintable) {
  Listing listing(3000);
  // Two passes could mean counting every page before showing one. This report does not print its
  // page count, so its pages must show at once all the same.
  listing.report.twoPass = true;
  struct Painted {
    int shown;   // the viewer's page
    int making;  // the last page generated then
  };
  std::vector<Painted> paintedWhileMaking;
  test::EventWatch paints(*preview.ppViewer1->viewport(), QEvent::Paint, [&] {
    // The cancel button is visible only during the generation, so paints made before or after it
    // are left out.
    if (preview.B_Cancela->isVisible())
      paintedWhileMaking.push_back({preview.ppViewer1->pageNumber(), listing.report.pageNumber()});
  });
  int lastPage = 0;
  QString statusOnPage5;
  listing.report.body.detail.beforePrint = [&](report::Band&) {
    const int page = listing.report.pageNumber();
    // Acts once, on the first line of page 5, when four pages are complete. The queued click on
    // the last-page button is handled after page 5 is finished, so the viewer goes to page 5 and
    // not page 4.
    if (page == 5 && lastPage == 4) {
      statusOnPage5 = preview.L_Status->text();
      QMetaObject::invokeMethod(preview.SpeedButton6, &QToolButton::click, Qt::QueuedConnection);
    }
    // Queued on the first line of page 8 and handled when that page is finished, which leaves
    // exactly 8 pages.
    if (page == 8 && lastPage == 7)
      QMetaObject::invokeMethod(preview.B_Cancela, &QToolButton::click, Qt::QueuedConnection);
    lastPage = page;
  };
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("parte.pdf"));
  // Accepts the print dialog, which otherwise counts as cancelled.
  scripted.printAnswers.push_back(true);
  // Printing to a PDF lets the test read back what was printed, page by page.
  scripted.setUpPrinter = [&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
  };
  QStringList lastLines;
  run(listing, [&] {
    EXPECT_EQ(preview.L_Status->text(), "Geração cancelada: 8 páginas");
    EXPECT_EQ(preview.ppViewer1->pageCount(), 8);
    preview.SpeedButton6->click();
    EXPECT_EQ(preview.L_Status->text(), "Página 8 de 8 (parcial)");
    // The last line of every page on screen is kept, to be looked for on the same page of the
    // printed file.
    for (int page = 0; page < 8; ++page) lastLines << preview.ppViewer1->document()->texts(page).last();
    preview.B_Imprime->click();
  });
  EXPECT_EQ(statusOnPage5, "Página 1 de 4…");
  // True if the given page was painted while the report was still being made and had got at least
  // that far.
  const auto painted = [&](int shown) {
    return std::any_of(paintedWhileMaking.begin(), paintedWhileMaking.end(),
                       [shown](const Painted& p) { return p.shown == shown && p.making >= shown; });
  };
  EXPECT_TRUE(painted(1)) << "page 1 painted while the next ones were made";
  EXPECT_TRUE(painted(5)) << "the last page so far, gone to while the next ones were made";
  EXPECT_EQ(lastPage, 8);

  ASSERT_EQ(scripted.printDialogs, 1);
  QProcess pdftotext;
  // The dash in place of a file name sends the text to standard output, where each page ends with
  // a form feed.
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(pdftotext.waitForFinished());
  const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
  // The form feed after the last page would otherwise add an empty ninth entry.
  const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  ASSERT_EQ(pages.size(), 8) << text.toStdString();
  for (int page = 0; page < 8; ++page)
    EXPECT_TRUE(pages[page].contains(lastLines[page])) << page << " " << lastLines[page].toStdString();
  // The text is "linha" and a number, so the part after the space gives the last line printed. The
  // line after it must be missing, which shows that nothing beyond page 8 was printed.
  const int lastLine = lastLines.last().section(QLatin1Char(' '), 1).toInt();
  EXPECT_FALSE(text.contains(QStringLiteral("linha %1\n").arg(lastLine + 1)));
  EXPECT_TRUE(errors.empty());
}

// Imprime prints, or says why not: a report that failed before its first page has none to print.
TEST_F(Preview, PrintingWithoutPagesSaysSo) {
  Listing listing(10);
  // Fails in the hook that runs before the report prints, so there is not a single page.
  listing.failing = true;
  run(listing, [&] {
    preview.B_Imprime->click();
    // The refusal has to come before the print dialog, not after the user has chosen a printer.
    EXPECT_EQ(scripted.printDialogs, 0);
    ASSERT_EQ(scripted.messages.size(), 1u);
    EXPECT_EQ(scripted.messages[0].text, "Não há páginas para imprimir.");
  });
  // One error, from the generation: the refused print gives a message and adds no error of its
  // own.
  EXPECT_EQ(errors, std::vector<std::string>{"falha ao gerar"});
}

// A layout that fails after its first page (the summary reads a column the query lacks): the error
// reaches the error handler with the preview in front and its generation over, and the window stays
// open with its commands back and the failure on the status line, not a page count that never ends.
TEST_F(Preview, GenerationFailureIsReportedOverTheWindowAndEndsItsProgress) {
  Listing listing(300);
  listing.report.twoPass = true;
  listing.report.body.summary = report::Band("summary", 6);
  // The listing has no such column. The summary comes after the last line, so the pages before it
  // are made first and the failure arrives late.
  listing.report.body.summary.add(report::Element::field({0, 0, 60, 5}, "PERC_LIQUIDO_ITEM"));
  struct Seen {
    QString status;
    // Starts as true so that the check for a hidden button fails if the handler never ran.
    bool cancelVisible = true;
    QWidget* activeWindow = nullptr;
  } seen;
  // Replaces the fixture's handler to record the window's state at the very moment the error is
  // reported, as it may have changed by the time the script runs.
  forms::setErrorHandler([&](const std::exception& error) {
    errors.push_back(error.what());
    seen = {preview.L_Status->text(), preview.B_Cancela->isVisible(), QApplication::activeWindow()};
  });
  bool open = false;
  run(listing, [&] {
    open = preview.isVisible();
    EXPECT_TRUE(preview.B_Imprime->isEnabled() && preview.SpeedButton6->isEnabled());
    EXPECT_EQ(preview.L_Status->text(), "Falha ao gerar o relatório");
  });
  // Stops here unless there is exactly one error, since errors[0] is read next.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("reads a missing column PERC_LIQUIDO_ITEM"), std::string::npos) << errors[0];
  EXPECT_EQ(seen.status, "Falha ao gerar o relatório");
  EXPECT_FALSE(seen.cancelVisible);
  // The preview must be the active window at that point, so that an error dialog would open over
  // it and not behind it.
  EXPECT_EQ(seen.activeWindow, &preview);
  EXPECT_TRUE(open);
  EXPECT_EQ(listing.report.progress, nullptr);
}

// Uses the form that owns the preview instead of the preview itself. The global F_Preview must
// point to the dialog while it is shown and be null afterwards, whether or not the generation
// failed.
TEST(PrintFormPreview, CreatesRunsAndReleasesThePreviewAlsoWhenGenerationFails) {
  test::ScriptedInteraction scripted;
  std::vector<std::string> errors;
  forms::setErrorHandler([&](const std::exception& error) { errors.push_back(error.what()); });
  forms::TF_Print_Form5 window;
  for (bool failing : {false, true}) {
    Listing listing(10);
    listing.failing = failing;
    bool shown = false;
    scripted.dialogScripts.push_back([&](QDialog& dialog) {
      // The dialog being shown has to be the global one, belong to the calling window and be
      // visible, also in the failing round, where the window opens despite the error.
      shown = &dialog == forms::F_Preview && dialog.parent() == &window && dialog.isVisible();
    });
    window.Preview(nullptr, listing.report);
    EXPECT_TRUE(shown) << failing;
    EXPECT_EQ(forms::F_Preview, nullptr) << failing;
    // The listing is new in each round, so the count is 1 both times; a failed generation is
    // counted and not tried again.
    EXPECT_EQ(listing.generations, 1) << failing;
  }
  EXPECT_EQ(errors, std::vector<std::string>{"falha ao gerar"});
  // The handler refers to the local list of errors, so it must be removed before the function
  // returns.
  forms::setErrorHandler({});
}

}  // namespace
