/*
 * Checks that design property names reach the matching Qt properties of real widgets, and that
 * names without a match change nothing. Each test builds a dialog with named controls, calls
 * setProperty on the target and reads the widgets back.
 */
#include "forms/WidgetTranslationTarget.h"
#include "support/TestApp.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The object name is what the target finds a control by; the parent owns the widget and deletes
// it.
template <typename Widget>
Widget* named(const char* name, QWidget* parent) {
  auto* widget = new Widget(parent);
  widget->setObjectName(name);
  return widget;
}

// A window with one control of each kind the tables name.
struct Window {
  // Declared first because the members below are built on it, and so destroyed last, after the
  // target that refers to it.
  QDialog dialog;
  QToolButton* button = named<QToolButton>("B_Sair", &dialog);
  QGroupBox* group = named<QGroupBox>("rdjVendas", &dialog);
  // The radio buttons have no object name: they are reached by position through their group.
  QRadioButton* first = new QRadioButton("Vendas", group);
  QRadioButton* second = new QRadioButton("Transferências", group);
  QPlainTextEdit* memo = named<QPlainTextEdit>("mmLinha", &dialog);
  QLabel* label = named<QLabel>("lblTitulo", &dialog);
  forms::WidgetTranslationTarget target{dialog, "TF_Janela"};

  Window() { dialog.setWindowTitle("Janela"); }
};

TEST(WidgetTranslationTarget, SetsEachDesignPropertyWhereTheQtControlKeepsIt) {
  // Qt requires the application object to exist before the first widget is created.
  test::app();
  Window w;
  w.target.setProperty("", "Caption", "Window");
  w.target.setProperty("B_Sair", "Caption", "E&xit");
  w.target.setProperty("B_Sair", "Hint", "Close the window");
  w.target.setProperty("rdjVendas", "Caption", "Sales");
  // Items count from 0, so index 1 is the second button and the first keeps its text.
  w.target.setProperty("rdjVendas", "Properties.Items[1].Caption", "Transfers");
  w.target.setProperty("mmLinha", "Lines", "12\n15");
  w.target.setProperty("lblTitulo", "Font.Name", "Liberation Serif");
  EXPECT_EQ(w.dialog.windowTitle(), "Window");
  EXPECT_EQ(w.button->text(), "E&xit");
  EXPECT_EQ(w.button->toolTip(), "Close the window");
  EXPECT_EQ(w.group->title(), "Sales");
  EXPECT_EQ(w.first->text(), "Vendas");
  EXPECT_EQ(w.second->text(), "Transfers");
  EXPECT_EQ(w.memo->toPlainText(), "12\n15");
  EXPECT_EQ(w.label->font().family(), "Liberation Serif");
}

TEST(WidgetTranslationTarget, LeavesTheWindowAloneForUnknownComponentsPropertiesAndItems) {
  test::app();
  Window w;
  w.target.setProperty("ppLabel17", "Caption", "IVA");
  w.target.setProperty("B_Sair", "DeviceType", "Screen");
  // With two buttons the last valid index is 1, so 2 is just past the end.
  w.target.setProperty("rdjVendas", "Properties.Items[2].Caption", "Both");
  EXPECT_EQ(w.dialog.windowTitle(), "Janela");
  EXPECT_EQ(w.button->text(), "");
  EXPECT_EQ(w.first->text(), "Vendas");
  EXPECT_EQ(w.second->text(), "Transferências");
}

}  // namespace
