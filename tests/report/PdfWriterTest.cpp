// The PDF writer against the screen painter: the same display list must come out of pdftoppm as the
// painter draws it, with its text searchable and its fonts embedded.
#include "report/Document.h"
#include "report/Face.h"
#include "report/PagePainter.h"
#include "report/Progress.h"
#include "report/Render.h"
#include "report/pdf/Numbers.h"

#include "support/TestApp.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using report::DrawOp;
using report::OpKind;

constexpr int kDpi = 200;

struct Tool {
  QString out, err;
  int exitCode = -1;
};

Tool run(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  p.waitForFinished();
  return {QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError()), p.exitCode()};
}

// The page must already exist in doc.pages, because it is indexed without being created.
void addText(report::Document& doc, int page, const report::Font& font, float x, float y, const QString& text) {
  // What the last value means depends on the kind of step: here it is the text's index in the
  // document's pool, for an image the index that imageIndex returns.
  DrawOp op{OpKind::Text, 0, doc.fontIndex(font), x, y, 0, 0, doc.textPool().intern(text)};
  // The face measures the text in ems, and emMm turns one em at this size into millimetres, the
  // unit of the page.
  op.w = static_cast<float>(report::Face::of(font).width(text) * report::Face::emMm(font.size));
  doc.pages[page].ops.push_back(op);
}

// Two landscape pages with every kind of drawing step: three faces and sizes, accented letters
// (composite glyphs), a right-aligned column, lines of two widths, a frame, check marks both ways
// and an image with transparency.
report::Document sampleDocument() {
  report::Document doc;
  doc.pageWidth = 297;
  doc.pageHeight = 210;
  doc.pages.resize(2);
  const report::Font regular{"Arial", 8, false, false}, bold{"Arial", 16, true, false},
      italic{"Arial", 10, false, true};
  addText(doc, 0, bold, 20, 20, "Demonstrativo de Resultado de Venda");
  addText(doc, 0, italic, 20, 30, "Açúcar União — Pão de Ló, 12½ % ñ");
  for (int row = 0; row < 12; ++row) {
    // Row 0 gives "-3000,00" and row 11 gives 11 * 1234.5 - 3000 = "10579,50", the figures the
    // text search looks for.
    const QString value = QString::number(row * 1234.5 - 3000, 'f', 2).replace('.', ',');
    // The column is right-aligned by hand: each value starts its own width left of x = 120. The 8
    // must stay equal to the size of `regular`, or the right edges no longer line up.
    const float width = static_cast<float>(report::Face::of(regular).width(value) * report::Face::emMm(8));
    addText(doc, 0, regular, 20, 40 + row * 4.f, QStringLiteral("Produto %1 - Linguiça").arg(row));
    addText(doc, 0, regular, 120 - width, 40 + row * 4.f, value);
  }
  doc.pages[0].ops.push_back({OpKind::Line, 0, 0, 20, 36, 120, 36, 750});
  doc.pages[0].ops.push_back({OpKind::Line, 0, 0, 20, 90, 280, 90, 2000});
  doc.pages[0].ops.push_back({OpKind::Rectangle, 0, 0, 150, 40, 60, 30, 1000});
  doc.pages[0].ops.push_back({OpKind::CheckMark, 1, 0, 220, 40, 4, 4, 750});
  doc.pages[0].ops.push_back({OpKind::CheckMark, 0, 0, 230, 40, 4, 4, 750});
  QImage logo(60, 30, QImage::Format_ARGB32);
  logo.fill(Qt::transparent);
  // Only the left half is filled, so the right half stays transparent. The painter is a temporary
  // that ends with this statement, before the image is handed to the document.
  QPainter(&logo).fillRect(0, 0, 30, 30, QColor(20, 40, 120));
  doc.pages[0].ops.push_back({OpKind::Image, 0, 0, 150, 100, 40, 20, doc.imageIndex(logo)});
  addText(doc, 1, bold, 100, 100, "Página 2 de 2");
  return doc;
}

// The caller passes the size of the rasterized PDF page, so both images cover the same pixels. The
// shift is given in millimetres and scaled to pixels like the page itself.
QImage painted(const report::Document& doc, int page, QSize size, QPointF shiftMm = {}) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  report::paintPage(painter, doc, page, shiftMm * (kDpi / 25.4), kDpi / 25.4);
  return image.convertToFormat(QImage::Format_Grayscale8);
}

// Needs an 8-bit grayscale image, since it reads one byte per pixel. Pale edge pixels of 160 and
// above do not count as ink.
bool inked(const QImage& image, int x, int y) { return image.constScanLine(y)[x] < 160; }

// Share of the inked pixels of either image with no ink within a pixel of them in the other: the two
// rasterizers may round an edge or a baseline to different pixels, never more.
double inkMismatch(const QImage& a, const QImage& b) {
  const int width = std::min(a.width(), b.width()), height = std::min(a.height(), b.height());
  // True if the 3 by 3 block around the pixel holds ink; neighbours outside the common area are
  // skipped.
  auto near = [&](const QImage& image, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (x + dx >= 0 && x + dx < width && y + dy >= 0 && y + dy < height && inked(image, x + dx, y + dy))
          return true;
    return false;
  };
  long ink = 0, astray = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool inA = inked(a, x, y), inB = inked(b, x, y);
      ink += inA || inB;
      // A pixel inked in both images is never astray, because the block searched includes the
      // pixel itself. Each pixel therefore adds at most one: 15 astray among 1000 inked gives
      // 0.015.
      astray += (inA && !near(b, x, y)) || (inB && !near(a, x, y));
    }
  // Two blank images count as a complete mismatch, so a page that came out empty on both sides
  // cannot pass as equal.
  return ink ? static_cast<double>(astray) / ink : 1;
}

// The sample document written to `dir`.
QString writtenSample(const QTemporaryDir& dir, const report::Document& doc) {
  const QString pdf = dir.filePath("sample.pdf");
  report::writePdf(doc, pdf);
  return pdf;
}

TEST(PdfWriter, PagesMatchTheScreenPainter) {
  test::app();
  const report::Document doc = sampleDocument();
  QTemporaryDir dir;
  const QString pdf = writtenSample(dir, doc);

  const Tool info = run("pdfinfo", {pdf});
  EXPECT_EQ(info.err, "");
  EXPECT_TRUE(info.out.contains(QRegularExpression("Pages: +2\n"))) << info.out.toStdString();
  // The page size in points: 297 * 72 / 25.4 = 841.89 and 210 * 72 / 25.4 = 595.28.
  EXPECT_TRUE(info.out.contains("841.89 x 595.28 pts")) << info.out.toStdString();

  // The last argument is a prefix: pdftoppm appends the page number and extension, giving
  // page-1.png and page-2.png.
  const Tool raster = run("pdftoppm", {"-r", QString::number(kDpi), "-gray", "-png", pdf, dir.filePath("page")});
  ASSERT_EQ(raster.exitCode, 0);
  EXPECT_EQ(raster.err, "");  // poppler complains here about a malformed file or font
  for (int page = 0; page < 2; ++page) {
    const QImage fromPdf(dir.filePath(QStringLiteral("page-%1.png").arg(page + 1)));
    ASSERT_FALSE(fromPdf.isNull());
    const QImage pdfPage = fromPdf.convertToFormat(QImage::Format_Grayscale8);
    // The second check guards the first: half a millimetre is about 3.9 pixels, beyond the
    // one-pixel tolerance, so a shifted page must score badly. Without it, a measure too lenient
    // to notice anything would pass.
    EXPECT_LT(inkMismatch(pdfPage, painted(doc, page, fromPdf.size())), 0.02) << "page " << page + 1;
    // The measure tells half a millimetre apart.
    EXPECT_GT(inkMismatch(pdfPage, painted(doc, page, fromPdf.size(), {0.5, 0.5})), 0.3) << "page " << page + 1;
  }
}

TEST(PdfWriter, TextIsSearchableInSubsetEmbeddedFonts) {
  test::app();
  QTemporaryDir dir;
  const QString pdf = writtenSample(dir, sampleDocument());

  // With -raw the text comes in the order it was written, so a product and the value added right
  // after it share a line.
  const QString text = run("pdftotext", {"-f", "1", "-l", "1", "-raw", pdf, "-"}).out;
  for (const char* expected : {"Demonstrativo de Resultado de Venda", "Açúcar União — Pão de Ló, 12½ % ñ",
                               "Produto 0 - Linguiça -3000,00", "Produto 11 - Linguiça 10579,50"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

  // name, type, encoding, then emb sub uni: embedded, subset, with Unicode values.
  const QStringList fonts = run("pdffonts", {pdf}).out.split('\n', Qt::SkipEmptyParts).mid(2);
  // The two heading lines of pdffonts are already dropped, leaving one line per font. Regular,
  // bold and italic make three, although bold is used on both pages.
  EXPECT_EQ(fonts.size(), 3);
  for (const QString& font : fonts)
    EXPECT_TRUE(font.contains(QRegularExpression("CID TrueType +Identity-H +yes yes yes"))) << font.toStdString();
}

// More pages than one batch of those compressed on another thread while the next are laid out.
report::Document numberedPages(int pageCount) {
  report::Document doc;
  doc.pageWidth = 210;
  doc.pageHeight = 297;
  doc.pages.resize(static_cast<size_t>(pageCount));
  const report::Font regular{"Arial", 10, false, false};
  // Each page names its own number, so a page out of place shows in the extracted text.
  for (int page = 0; page < pageCount; ++page)
    addText(doc, page, regular, 20, 20, QStringLiteral("Página %1 de %2").arg(page + 1).arg(pageCount));
  return doc;
}

TEST(PdfWriter, ManyPagesComeOutInTheirOrderAndAStopAmongThemKeepsTheEarlierFile) {
  test::app();
  const int pageCount = 75;
  const report::Document doc = numberedPages(pageCount);
  QTemporaryDir dir;
  const QString pdf = dir.filePath("out.pdf");
  std::vector<int> told;
  // Returning true lets the writer go on. The callback must hear of pages 1 to 75 once each and in
  // order.
  report::writePdf(doc, pdf, [&told](int page, int) {
    told.push_back(page);
    return true;
  });
  std::vector<int> everyPage(pageCount);
  std::iota(everyPage.begin(), everyPage.end(), 1);
  EXPECT_EQ(told, everyPage);
  const QStringList pages = run("pdftotext", {"-raw", pdf, "-"}).out.split('\f');
  // pdftotext ends each page with a form feed, so the split can leave an empty piece after the
  // last page; hence at least, not exactly, 75.
  ASSERT_GE(pages.size(), pageCount);
  for (int page = 0; page < pageCount; ++page)
    EXPECT_EQ(pages[page].trimmed(), QStringLiteral("Página %1 de %2").arg(page + 1).arg(pageCount));

  QFile earlier(pdf);
  ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
  const QByteArray before = earlier.readAll();
  // The callback turns false at page 40, well into the document. This document has 76 pages, so
  // had it replaced the earlier file, the bytes would differ.
  EXPECT_THROW(report::writePdf(numberedPages(pageCount + 1), pdf, [](int page, int) { return page < 40; }),
               report::Cancelled);
  // Opened anew by path: the handle in `earlier` could still show the old contents if the file had
  // been replaced.
  QFile after(pdf);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), before);
  // Hidden files are listed too, so that a temporary file left under a dotted name is noticed.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});
}

TEST(PdfWriter, UnwritablePathFailsNamingTheFile) {
  test::app();
  QTemporaryDir dir;
  const QString pdf = dir.filePath("missing/folder/out.pdf");
  try {
    report::writePdf(sampleDocument(), pdf);
    // Reached only when writePdf does not throw.
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(pdf.toStdString()), std::string::npos) << e.what();
  }
}

TEST(PdfWriter, FailedWriteKeepsTheEarlierFile) {
  test::app();
  QTemporaryDir dir;
  const QString pdf = dir.filePath("out.pdf");
  report::writePdf(sampleDocument(), pdf);
  const QByteArray before = [&] {
    QFile f(pdf);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  report::Document broken = sampleDocument();
  // It sits on the second page, so the page before it is one that can be written.
  broken.pages[1].ops.push_back({OpKind::Image, 0, 0, 10, 10, 10, 10, 99});  // an image it does not hold
  EXPECT_ANY_THROW(report::writePdf(broken, pdf));
  QFile after(pdf);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), before);
}

TEST(PdfWriter, AStopBetweenPagesKeepsTheEarlierFileAndLeavesNothingBeside) {
  test::app();
  QTemporaryDir dir;
  const QString pdf = dir.filePath("out.pdf");
  report::writePdf(sampleDocument(), pdf);
  QFile earlier(pdf);
  ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
  const QByteArray before = earlier.readAll();
  std::vector<std::pair<int, int>> told;
  const auto stopAtTheSecond = [&told](int page, int pageCount) {
    told.emplace_back(page, pageCount);
    return page < 2;
  };
  EXPECT_THROW(report::writePdf(sampleDocument(), pdf, stopAtTheSecond), report::Cancelled);
  // The callback gets the page number, counted from 1, and the page count. A false on the last
  // page still cancels, and no call follows it.
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
  QFile after(pdf);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});
}

TEST(PdfNumbers, TwoDecimalsWithoutTrailingZeros) {
  struct Case {
    double value;
    const char* text;
  };
  // -0.004 must lose its sign along with its decimals. 0.995 is stored slightly below that value,
  // so rounding the exact binary number would give 0.99, yet 1 is expected. A million must come
  // out without an exponent, which PDF numbers do not allow.
  for (const Case c : {Case{0, "0"}, {3, "3"}, {12.5, "12.5"}, {-0.25, "-0.25"}, {841.8897, "841.89"},
                       {-0.004, "0"}, {0.995, "1"}, {1e6 + 0.05, "1000000.05"}}) {
    std::string out;
    report::pdf::appendNumber(out, c.value);
    EXPECT_EQ(out, c.text) << c.value;
  }
}

}  // namespace
