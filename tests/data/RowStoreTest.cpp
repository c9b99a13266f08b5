/*
 * Checks that data::RowStore gives back the cells it was given, whether rows arrive whole through
 * push_back or cell by cell between beginRow and endRow. The tests cover each listed kind of
 * value, rows of different widths, many rows with one very large one among them, and copies that
 * outlive their source.
 */
#include "data/RowStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using data::Row;
using data::RowStore;
using data::Variant;

namespace {

// Every kind, with the values whose packing differs: small and extreme whole numbers, whole and
// fractional floating values, a negative zero and texts beyond ASCII.
const Row kEveryKind = {
    Variant(),
    Variant::null(),
    Variant::int16(-32768),
    Variant::int32(0),
    Variant::int32(-1),
    Variant::int64(std::numeric_limits<int64_t>::min()),
    Variant::int64(std::numeric_limits<int64_t>::max()),
    Variant::byte(255),
    Variant::word(65535),
    Variant::single(1.25F),
    Variant::real(3),  // whole, yet a floating value when read back
    Variant::real(-1234.5678),
    Variant::real(1e300),
    Variant::real(9007199254740993.0),
    Variant::currency(-0.01),
    Variant::boolean(true),
    Variant::boolean(false),
    Variant::date(46357),
    Variant::date(46357.75),
    Variant::text(""),
    Variant::text(QStringLiteral("Açúcar São João — 5 kg")),
    Variant::bytes(QByteArray("\0\1\2", 3)),
};

TEST(RowStore, CellsReadBackOfTheKindAndValueTheyWereStored) {
  RowStore store;
  store.push_back(kEveryKind);
  store.push_back({Variant::real(-0.0), Variant::text("x")});
  ASSERT_EQ(store.size(), 2u);
  EXPECT_EQ(store[0], kEveryKind);
  for (int c = 0; c < static_cast<int>(kEveryKind.size()); ++c)
    EXPECT_EQ(store.cell(0, c), kEveryKind[static_cast<size_t>(c)]) << "column " << c;
  // Column 10 holds real(3), which must not come back as a whole number.
  EXPECT_EQ(store.cell(0, 10).type(), Variant::Type::Double);
  // Negative zero compares equal to zero, so only the sign bit shows that it was kept.
  EXPECT_TRUE(std::signbit(store.cell(1, 0).toDouble()));
  EXPECT_EQ(store.cell(1, 1).toString(), "x");
  // Column limits belong to the row: row 1 has two cells, so column 2 is out of range there
  // although row 0 has it.
  EXPECT_THROW(store.cell(1, 2), std::exception);
  EXPECT_THROW(store.at(2), std::exception);
}

TEST(RowStore, RowsAcrossChunksAndRowsLargerThanAChunkKeepTheirPlaces) {
  RowStore store;
  // 3 << 20 is 3,145,728 characters, meant to exceed a chunk on its own.
  const QString big(3 << 20, QLatin1Char('z'));
  for (int i = 0; i < 50000; ++i) {
    store.beginRow();
    store.appendCell(Variant::int32(i));
    const QByteArray name = QStringLiteral("Cliente %1").arg(i).toUtf8();
    store.appendText(name.constData(), static_cast<size_t>(name.size()));
    if (i == 20000) store.appendCell(Variant::text(big));
    store.endRow();
  }
  ASSERT_EQ(store.size(), 50000u);
  // Looks at both ends and at the neighbours of the large row, where a misplaced offset would show
  // first.
  for (int i : {0, 19999, 20000, 20001, 49999}) {
    EXPECT_EQ(store.cell(static_cast<size_t>(i), 0), Variant::int32(i));
    EXPECT_EQ(store.cell(static_cast<size_t>(i), 1).toString(), QStringLiteral("Cliente %1").arg(i));
  }
  EXPECT_EQ(store.columnCount(20000), 3);
  EXPECT_EQ(store.cell(20000, 2).toString(), big);
  store.clear();
  EXPECT_TRUE(store.empty());
}

TEST(RowStore, ACopyReadsItsOwnCellsAfterItsSourceIsGone) {
  auto source = std::make_unique<RowStore>(std::initializer_list<Row>{{Variant::text("a"), Variant::int32(1)}});
  EXPECT_EQ(source->cell(0, 0).toString(), "a");  // the source has found the row's cells
  const RowStore copy = *source;
  // Destroying the source means that a copy still pointing into its memory could not pass the
  // reads below.
  source.reset();
  EXPECT_EQ(copy.cell(0, 0).toString(), "a");
  EXPECT_EQ(copy.cell(0, 1), Variant::int32(1));
}

}  // namespace
