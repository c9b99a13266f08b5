/*
 * Tests that ScriptedInteraction takes over ui::interaction() while it lives, answers message
 * boxes and dialogs from its queues, and falls back to its defaults once they are empty.
 */
#include "support/ScriptedInteraction.h"
#include "support/TestApp.h"
#include "ui/Interaction.h"

#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(Interaction, ScriptedSeamAnswersAndRecordsThenRestoresDefault) {
  test::app();
  // Taken before the scripted object exists, so the last check can tell that its destructor
  // brought the same object back.
  ui::Interaction* desktop = &ui::interaction();
  {
    test::ScriptedInteraction scripted;
    EXPECT_EQ(&ui::interaction(), &scripted);
    scripted.messageAnswers.push_back(ui::No);
    EXPECT_EQ(ui::messageBox(nullptr, ui::Icon::Question, "T", "Continuar?", ui::Yes | ui::No), ui::No);
    // With the queue empty the first offered button answers.
    EXPECT_EQ(ui::messageBox(nullptr, ui::Icon::Question, "T", "De novo?", ui::Yes | ui::No), ui::Yes);
    // Fatal on failure, because the checks below index both messages.
    ASSERT_EQ(scripted.messages.size(), 2u);
    EXPECT_EQ(scripted.messages[0].icon, ui::Icon::Question);
    EXPECT_EQ(scripted.messages[1].text, "De novo?");
    ui::interaction().beep();
    EXPECT_EQ(scripted.beeps, 1);
  }
  EXPECT_EQ(&ui::interaction(), desktop);
}

TEST(Interaction, ScriptedDialogRunsVisibleAndReturnsItsResult) {
  test::app();
  test::ScriptedInteraction scripted;
  QDialog dialog;
  auto* ok = new QPushButton("OK", &dialog);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  bool wasVisible = false;
  scripted.dialogScripts.push_back([&](QDialog& shown) {
    wasVisible = shown.isVisible();
    // The click runs accept() at once, which hides the dialog; execDialog then finds it closed and
    // returns Accepted instead of rejecting it.
    ok->click();
  });
  EXPECT_EQ(ui::interaction().execDialog(&dialog), QDialog::Accepted);
  EXPECT_TRUE(wasVisible);
  EXPECT_FALSE(dialog.isVisible());
  // No script left: the dialog is rejected rather than left waiting.
  EXPECT_EQ(ui::interaction().execDialog(&dialog), QDialog::Rejected);
}

}  // namespace
