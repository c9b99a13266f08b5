/*
 * Checks how host::Module takes over a session through DBSync and opens statement windows, with a
 * fake driver in place of the server. SetUp installs the driver, then a local clock that tests can
 * shift, then calls DBSync, so a test starts with a session attached and the calls of DBSync
 * already in the log. Modal windows and messages go to the ScriptedInteraction, which records
 * them.
 */
#include "../data/FakeDriver.h"
#include "../support/ScriptedInteraction.h"
#include "../support/TestApp.h"

#include "data/DataModule_Library.h"
#include "data/Formats.h"
#include "host/Module.h"

#include <QDialog>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

constexpr double kServerNow = 46371.5;  // 15/12/2026 12:00
// At namespace scope so that the capture-free clock lambda can read it. It keeps its value from
// one test to the next, so a test that shifts it puts it back.
double localClock = kServerNow;

// The module's connection answers from a fake server: its clock and its session table.
class ModuleTest : public ::testing::Test {
 protected:
  std::shared_ptr<test::FakeDriverLog> log = std::make_shared<test::FakeDriverLog>();
  test::ScriptedInteraction seam;

  static void SetUpTestSuite() {
    test::app();
    host::Module::InicializaModulo();
  }

  void SetUp() override {
    // Statements other than the date query get an empty result, so the session table reads as
    // having no rows.
    log->answer = [](const QString& sql, const data::Parameters&) {
      data::ResultSet result;
      if (sql.contains("SYSDATE")) {
        result.columns = {"Data"};
        result.rows = {{data::Variant::date(kServerNow)}};
      }
      return result;
    };
    // Must come before DBSync, whose statements would otherwise not reach this log.
    data::DataModule_Library->Database1.setDriver(std::make_shared<test::FakeDriver>(log));
    data::Formats::setClock([] { return localClock; });
    host::Module::instance()->DBSync(1);
  }

  void TearDown() override { data::Formats::setClock(nullptr); }

  static QDialog* newForm(QPointer<QDialog>& watch) {
    auto* form = new QDialog();
    // The QPointer turns null when the dialog is destroyed, so a test can follow its lifetime
    // without owning it.
    watch = form;
    return form;
  }
};

TEST_F(ModuleTest, ModalWindowOpensOnlyWithinThreeHoursOfTheServer) {
  struct Case {
    double localOffset;
    bool opens;
  };
  // Offsets are in days: 0.125 is exactly three hours and still opens, in both directions, while
  // 0.126, about a minute and a half more, is refused. 46371.5 and 0.125 are exact in binary, so
  // no rounding blurs the limit.
  const Case cases[] = {{0.0, true}, {0.125, true}, {-0.125, true}, {0.126, false}, {-0.126, false}, {1.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.localOffset);
    localClock = kServerNow + c.localOffset;
    seam.messages.clear();
    seam.dialogsRun = 0;
    QPointer<QDialog> form;
    host::Module::instance()->openStatement([&] { return newForm(form); }, true);
    EXPECT_EQ(seam.dialogsRun, c.opens ? 1 : 0);
    ASSERT_EQ(seam.messages.size(), c.opens ? 0u : 1u);
    if (!c.opens) {
      EXPECT_EQ(seam.messages[0].icon, ui::Icon::Warning);
      EXPECT_EQ(seam.messages[0].text, "Data/hora do servidor é muito diferente do computador local.");
    }
    EXPECT_TRUE(form.isNull()) << "the form is destroyed after a modal call";
  }
  localClock = kServerNow;
}

TEST_F(ModuleTest, NonModalWindowReadsTheServerButNeverComparesClocks) {
  // Two days apart, which a modal call would refuse.
  localClock = kServerNow + 2.0;
  // Skips what SetUp logged, so the count below is one date query for each of the two windows.
  const size_t before = log->calls.size();
  QPointer<QDialog> first;
  QPointer<QDialog> second;
  host::Module::instance()->openStatement([&] { return newForm(first); }, false);
  host::Module::instance()->openStatement([&] { return newForm(second); }, false);
  EXPECT_TRUE(seam.messages.empty());
  EXPECT_EQ(seam.dialogsRun, 0);
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(second.isNull());
  EXPECT_TRUE(first->isVisible() && second->isVisible());
  int serverReads = 0;
  for (size_t i = before; i < log->calls.size(); ++i) serverReads += log->calls[i].sql.contains("SYSDATE");
  EXPECT_EQ(serverReads, 2);
  localClock = kServerNow;
}

TEST_F(ModuleTest, NonModalCallFailsWhenTheServerDateCannotBeRead) {
  // Replaced after SetUp, so DBSync has already succeeded and only the date query of openStatement
  // fails.
  log->answer = [](const QString& sql, const data::Parameters&) -> data::ResultSet {
    if (sql.contains("SYSDATE")) throw std::runtime_error("ORA-03113: end-of-file on communication channel");
    return {};
  };
  QPointer<QDialog> form;
  EXPECT_THROW(host::Module::instance()->openStatement([&] { return newForm(form); }, false), std::runtime_error);
  EXPECT_TRUE(form.isNull());
}

TEST_F(ModuleTest, DBSyncAttachesTheHandleAndSkipsTheAfterConnectSteps) {
  EXPECT_EQ(data::DataModule_Library->Database1.handle(), 1);
  EXPECT_EQ(log->opened, 0);
  ASSERT_FALSE(log->calls.empty());
  EXPECT_EQ(log->calls[0].sql, "select * from nalvo.nalvo_session where name like '*BDE*%' order by n_value");
  EXPECT_EQ(log->calls[1].sql, "delete nalvo.nalvo_session where name like '*BDE*%'");
  // Reading the session rows and deleting them is all that may be sent; a step run after a normal
  // connect would show as a third call.
  EXPECT_EQ(log->calls.size(), 2u);
}

}  // namespace
