/*
 * Checks how a window's TranslationComponent follows a LanguageDispatcher: which texts it sets on
 * attaching, on each change, after a refused language and around destruction. Every test builds a
 * Window, attaches its component to a local dispatcher, changes the language and compares the
 * recorded texts. The one-row table makes each applied language show up as exactly one text.
 */
#include "RecordingTarget.h"
#include "data/LanguageDispatcher.h"
#include "i18n/TranslationComponent.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using i18n::Section;
using test::Assignment;

const i18n::TranslationTable kTable = {
    {Section::Captions, "B_Sair", {"&Sair", "&Salir", "E&xit"}},
};

// A window's component on its own dispatcher, recording what it sets.
struct Window {
  // Shared with the target inside the component, so the texts stay readable after the component is
  // destroyed.
  std::shared_ptr<std::vector<Assignment>> log = std::make_shared<std::vector<Assignment>>();
  // Optional so that a test can destroy the component at a chosen moment and keep the log.
  std::optional<i18n::TranslationComponent> component;

  Window() { component.emplace(kTable, std::make_unique<test::RecordingTarget>("TF_Janela", log), nullptr); }
  std::vector<QString> texts() const {
    std::vector<QString> result;
    for (const Assignment& a : *log) result.push_back(a.text);
    return result;
  }
};

TEST(TranslationComponent, TakesTheActiveLanguageWhenAttachedAndFollowsEveryChange) {
  data::LanguageDispatcher dispatcher;
  Window untouched;
  untouched.component->attach(dispatcher);
  EXPECT_TRUE(untouched.log->empty()) << "language 1 is the design language";

  dispatcher.setActiveLanguage(2);
  Window late;
  late.component->attach(dispatcher);
  EXPECT_EQ(late.texts(), std::vector<QString>{"&Salir"});
  EXPECT_EQ(untouched.texts(), std::vector<QString>{"&Salir"});

  // Repeating language 2 adds nothing: the calls 2, 3, 1 after the first Spanish text leave three
  // entries, not four. Going back to 1 does write the design text, because another language was
  // showing.
  dispatcher.setActiveLanguage(2);
  dispatcher.setActiveLanguage(3);
  dispatcher.setActiveLanguage(1);
  EXPECT_EQ(late.texts(), (std::vector<QString>{"&Salir", "E&xit", "&Sair"}));
  EXPECT_EQ(late.component->activeLanguage(), 1);
}

TEST(TranslationComponent, ALanguageOutsideOneToThreeFailsTheAttachAndNamesWindowNumberAndRange) {
  data::LanguageDispatcher dispatcher;
  for (const int language : {0, 4, -2}) {
    SCOPED_TRACE(language);
    dispatcher.setActiveLanguage(language);
    Window window;
    try {
      window.component->attach(dispatcher);
      ADD_FAILURE() << "attached";
    } catch (const std::out_of_range& error) {
      EXPECT_EQ(QString::fromStdString(error.what()),
                QStringLiteral("TF_Janela: o idioma %1 não existe; os idiomas vão de 1 a 3.").arg(language));
    }
    // A component still subscribed after the failed attach would write &Salir here.
    dispatcher.setActiveLanguage(2);
    EXPECT_TRUE(window.log->empty()) << "a window that failed is not attached";
  }
}

TEST(TranslationComponent, AnOpenWindowKeepsItsTextsWhenTheLanguageCannotBeShown) {
  data::LanguageDispatcher dispatcher;
  dispatcher.setActiveLanguage(3);
  Window window;
  window.component->attach(dispatcher);
  // Neither throws nor writes: the window keeps E&xit and stays attached, so the change to 2 still
  // reaches it.
  dispatcher.setActiveLanguage(7);
  dispatcher.setActiveLanguage(2);
  EXPECT_EQ(window.texts(), (std::vector<QString>{"E&xit", "&Salir"}));
}

TEST(TranslationComponent, LeavesTheDispatcherWhenDestroyedEvenAfterTheDispatcherIsGone) {
  auto dispatcher = std::make_unique<data::LanguageDispatcher>();
  Window gone;
  gone.component->attach(*dispatcher);
  gone.component.reset();
  dispatcher->setActiveLanguage(2);
  EXPECT_TRUE(gone.log->empty());

  Window outliving;
  outliving.component->attach(*dispatcher);
  // The component now outlives what it was attached to, so its destructor must not touch the
  // dispatcher.
  dispatcher.reset();
  outliving.component.reset();  // a non-modal window destroyed after the module's tear-down
  EXPECT_EQ(outliving.texts(), std::vector<QString>{"&Salir"});
}

TEST(TranslationComponent, AWindowClosedByAnotherWhileTheLanguageChangesIsNotTold) {
  data::LanguageDispatcher dispatcher;
  Window closed;
  // Attached ahead of the window. The log stays empty only if this listener runs first and the
  // dispatcher then skips the one removed in the middle of the round.
  auto closer = dispatcher.attach([&](int language) {
    if (language == 2) closed.component.reset();
  });
  closed.component->attach(dispatcher);
  dispatcher.setActiveLanguage(2);
  EXPECT_TRUE(closed.log->empty());
}

}  // namespace
