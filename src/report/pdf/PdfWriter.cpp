#include "report/pdf/PdfWriter.h"

#include "report/Document.h"
#include "report/Progress.h"
#include "report/pdf/Deflater.h"
#include "report/pdf/Numbers.h"
#include "report/pdf/PageContent.h"
#include "report/pdf/PdfFile.h"
#include "report/pdf/Resources.h"

#include <future>
#include <string>
#include <vector>

namespace report::pdf {

namespace {

// Pages laid out while the previous ones are compressed on another thread: the two take about as
// long as each other.
constexpr size_t kPagesPerBatch = 32;

struct PageStream {
  int stream = 0, page = 0;  // object numbers, taken in page order
  std::string content;       // compressed once the batch is handed over
};
using Batch = std::vector<PageStream>;

Batch deflated(Batch batch, Deflater& deflater) {
  for (PageStream& p : batch) p.content = deflater.deflate(p.content);
  return batch;
}

}  // namespace

void writeDocument(const Document& document, const QString& path,
                   const std::function<bool(int page, int pageCount)>& pageWritten) {
  PdfFile file(path);
  const int catalog = file.reserve(), pages = file.reserve(), resources = file.reserve(),
            info = file.reserve();
  Resources shared(document, file);

  const std::string pageDictionary =
      "<</Type/Page/Parent " + ref(pages) + "/Resources " + ref(resources) + "/Contents ";
  std::string kids;
  int written = 0;
  const auto write = [&](Batch batch) {
    for (const PageStream& p : batch) {
      file.deflatedStream(p.stream, "", p.content);
      file.object(p.page, pageDictionary + ref(p.stream) + ">>");
      kids += ref(p.page) + " ";
      // The unfinished file goes with `file`: the earlier one stays.
      if (pageWritten && !pageWritten(++written, document.pageCount())) throw Cancelled();
    }
  };

  Deflater deflater;  // outlives the thread that uses it
  std::future<Batch> deflating;
  Batch batch;
  for (int i = 0; i < document.pageCount(); ++i) {
    PageStream p;
    appendPageContent(p.content, document, i, shared);
    p.stream = file.reserve();
    p.page = file.reserve();
    batch.push_back(std::move(p));
    if (batch.size() == kPagesPerBatch || i + 1 == document.pageCount()) {
      Batch done = deflating.valid() ? deflating.get() : Batch();
      // Without a thread to spare (a host at its limit) the batch is compressed when its turn comes.
      deflating = std::async(std::launch::async | std::launch::deferred, deflated, std::move(batch),
                             std::ref(deflater));
      batch.clear();
      write(std::move(done));  // while the next batch is compressed
    }
  }
  if (deflating.valid()) write(deflating.get());
  shared.write(resources);

  std::string mediaBox = "[0 0 ";
  appendNumber(mediaBox, document.pageWidth * 72 / 25.4);
  mediaBox += " ";
  appendNumber(mediaBox, document.pageHeight * 72 / 25.4);
  file.object(pages, "<</Type/Pages/Count " + std::to_string(document.pageCount()) + "/MediaBox" + mediaBox +
                         "]/Kids[" + kids + "]>>");
  file.object(info, "<</Creator(demonstrativo)/Producer(demonstrativo)>>");
  file.object(catalog, "<</Type/Catalog/Pages " + ref(pages) + ">>");
  file.finish(catalog, info);
}

}  // namespace report::pdf
