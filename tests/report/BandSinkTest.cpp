// What the generator tells a band sink: each band printed once, with its kind, outline level, texts
// and the values behind them.
#include "report/BandSink.h"
#include "report/BandSinkThread.h"
#include "report/Generator.h"
#include "report/TableDataSet.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using report::BandKind;
using report::Element;
using report::TableDataSet;

struct Told {
  BandKind kind;
  int level;
  int group;
  bool nested;
  QStringList texts;
  QVariantList values;
};

class Recorder : public report::BandSink {
 public:
  std::vector<Told> bands;
  void bandPrinted(const report::PrintedBand& band) override {
    Told told{band.kind, band.outlineLevel, band.group, band.nested, {}, {}};
    for (const report::PrintedCell& cell : band.cells) {
      told.texts << cell.text;
      told.values << cell.value;
    }
    bands.push_back(told);
  }
};

// Two groups of five rows, the second moved whole to the next page when `keepTogether`; a
// sub-report of two lines inside each group footer; two passes.
TEST(BandSink, TellsEachPrintedBandOnceWithItsKindLevelAndValues) {
  test::app();
  for (const bool keepTogether : {false, true}) {
    SCOPED_TRACE(keepTogether);
    TableDataSet rows{{"G", "N"}, {}};
    for (int i = 0; i < 5; ++i) rows.append({"first", i});
    for (int i = 0; i < 5; ++i) rows.append({"second", 10 + i});
    TableDataSet notes{{"NOTE"}, {{"a"}, {"b"}}};
    report::Report r;
    r.twoPass = true;
    r.page.height = 100;
    r.pageHeader = {"pageHeader", 5};
    r.pageHeader.add(Element::label({0, 0, 30, 4}, "Vendas"));
    r.body.dataSet = &rows;
    report::Group& g = r.body.addGroup("g", "G");
    g.keepTogether = keepTogether;
    g.header = {"header", 4};
    g.header.add(Element::field({0, 0, 30, 4}, "G"));
    g.footer = {"footer", 4};
    g.footer.add(Element::sum({0, 0, 30, 4}, "N", "0.00", "g"));
    report::SubReport& sub = g.footer.addSubReport("notes", 0, 4);
    sub.section = std::make_unique<report::Section>();
    sub.section->dataSet = &notes;
    sub.section->detail = {"note", 4};
    sub.section->detail.add(Element::field({0, 0, 30, 4}, "NOTE"));
    r.body.detail = {"detail", 11};
    r.body.detail.add(Element::field({40, 0, 30, 4}, "N", "0.0"));
    Recorder recorder;
    r.bandSink = &recorder;
    const report::Document doc = report::generate(r);

    std::vector<Told> body;
    int pageHeaders = 0;
    for (const Told& told : recorder.bands) {
      if (told.kind == BandKind::PageHeader) {
        ++pageHeaders;
      } else {
        body.push_back(told);
      }
    }
    EXPECT_EQ(pageHeaders, doc.pageCount());
    ASSERT_EQ(body.size(), 2u * (1 + 5 + 1 + 2));
    const Told& firstHeader = body[0];
    EXPECT_EQ(firstHeader.kind, BandKind::GroupHeader);
    EXPECT_EQ(firstHeader.level, 0);
    EXPECT_EQ(firstHeader.texts, QStringList{"first"});
    const Told& detail = body[1];
    EXPECT_EQ(detail.kind, BandKind::Detail);
    EXPECT_EQ(detail.level, 1);
    EXPECT_EQ(detail.texts, QStringList{"0,0"});
    const Told& footer = body[6];
    EXPECT_EQ(footer.kind, BandKind::GroupFooter);
    EXPECT_EQ(footer.group, 0);
    EXPECT_EQ(footer.texts, QStringList{"10,00"});
    EXPECT_EQ(footer.values, QVariantList{10.0});
    // The footer's sub-report: its rows one level inside the footer.
    EXPECT_TRUE(body[7].nested);
    EXPECT_EQ(body[7].kind, BandKind::Detail);
    EXPECT_EQ(body[7].level, 1);
    EXPECT_EQ(body[8].texts, QStringList{"b"});
    // The second group, told once even when it was laid out again on a new page.
    EXPECT_EQ(body[9].texts, QStringList{"second"});
    EXPECT_EQ(body[15].values, QVariantList{60.0});
  }
}

// Through a thread: every band, in order, then the closing step; a failure of the target stops the
// generating side with its error, and a sink dropped unclosed stops without closing.
TEST(BandSinkThread, HandsEveryBandOnInOrderThenCloses) {
  constexpr int kBands = 5000;  // several batches and a full queue
  Recorder recorder;
  bool closedAfterLast = false;
  {
    report::BandSinkThread thread(recorder, [&] { closedAfterLast = recorder.bands.size() == kBands; });
    for (int i = 0; i < kBands; ++i) {
      report::PrintedBand band;
      band.outlineLevel = i;
      thread.bandPrinted(band);
    }
    thread.close();
    thread.wait();
  }
  ASSERT_EQ(recorder.bands.size(), static_cast<size_t>(kBands));
  for (int i = 0; i < kBands; ++i) ASSERT_EQ(recorder.bands[static_cast<size_t>(i)].level, i);
  EXPECT_TRUE(closedAfterLast);
}

class FailingAt : public report::BandSink {
 public:
  explicit FailingAt(int band) : failing_(band) {}
  void bandPrinted(const report::PrintedBand&) override {
    if (++told_ == failing_) throw std::runtime_error("disco cheio");
  }

 private:
  int failing_, told_ = 0;
};

TEST(BandSinkThread, ReportsTheTargetsFailureAndStopsWhenDroppedUnclosed) {
  FailingAt target(3);
  bool closed = false;
  report::BandSinkThread failing(target, [&] { closed = true; });
  EXPECT_THROW(
      {
        for (int i = 0; i < 100000; ++i) failing.bandPrinted({});
        failing.close();
        failing.wait();
      },
      std::runtime_error);
  EXPECT_FALSE(closed);

  Recorder recorder;
  {
    report::BandSinkThread dropped(recorder, [&] { closed = true; });
    dropped.bandPrinted({});
  }
  EXPECT_FALSE(closed);
}

}  // namespace
