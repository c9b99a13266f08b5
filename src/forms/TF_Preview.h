#pragma once

#include <QDialog>

class QAction;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QToolButton;

namespace report {
class PageViewer;
class Report;
}  // namespace report

namespace forms {

class PreviewProgress;
class TNumEdit;

// The report preview: pages of a generated report with zoom, paging by buttons, page number and
// keyboard, and printing. The report is generated when the page box first takes the focus (it is
// the first control to do so), at most once per showing. Its pages show as they are made, to be read
// and paged while the rest are generated; Cancela (or closing the window) stops the generation and
// keeps the pages made so far, which can then be printed as a part of the report.
class TF_Preview : public QDialog {
  Q_OBJECT
 public:
  explicit TF_Preview(QWidget* parent = nullptr);

  // Attaches the report and shows the window modally; returns when it closes. The report must live
  // until then.
  void Execute(report::Report& report);

  QWidget* ToolBar1;
  QToolButton* B_Sair;
  QToolButton* B_Imprime;
  QToolButton* B_Exporta;  // the statement as a workbook
  QToolButton* B_Cancela;  // shown only while the report is generated
  QWidget* Panel4;
  QGroupBox* Panel2;
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton4;
  TNumEdit* NumEdit1;
  QToolButton* SpeedButton5;
  QToolButton* SpeedButton6;
  QGroupBox* Panel3;
  QComboBox* AdrockComboBox1;
  report::PageViewer* ppViewer1;
  QWidget* Panel1;
  QLabel* L_Status;
  QMenu* PopupMenu1;
  QAction* Imprime1;
  QAction* Irparapgina1;
  QAction* Zoom1;
  QAction* Sair1;

  // True once the report was generated during the current showing.
  bool executed() const { return Executed; }

 protected:
  void FormShow();
  void NumEdit1Enter();
  void NumEdit1Exit();
  void NumEdit1KeyDown(const QKeyEvent& key);
  void AdrockComboBox1Change();
  void ppViewer1PageChange(int page);
  void ppViewer1StatusChange(const QString& text);
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton5Click();
  void SpeedButton6Click();
  void B_ImprimeClick();
  void B_ExportaClick();
  void B_SairClick();
  void Imprime1Click();
  void Irparapgina1Click();
  void Zoom1Click();
  void Sair1Click();

  void showEvent(QShowEvent* event) override;
  void done(int result) override;  // closing while generating cancels the generation
  bool eventFilter(QObject* watched, QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void buildToolBar();
  void buildMenu();
  void generate();
  void setGenerating(PreviewProgress* progress);

  report::Report* report_ = nullptr;
  PreviewProgress* progress_ = nullptr;  // while generating
  bool Executed = false;
};

// The module-wide variable the report windows create their preview into.
extern TF_Preview* F_Preview;

// Creates the preview owned by `owner` into F_Preview, shows `report` in it modally and releases the
// window afterwards, also when the preview fails.
void previewReport(QWidget* owner, report::Report& report);

}  // namespace forms
