#include "report/pdf/PdfWriter.h"

#include "report/Document.h"
#include "report/Progress.h"
#include "report/pdf/Numbers.h"
#include "report/pdf/PageContent.h"
#include "report/pdf/PdfFile.h"
#include "report/pdf/Resources.h"

namespace report::pdf {

void writeDocument(const Document& document, const QString& path,
                   const std::function<bool(int page, int pageCount)>& pageWritten) {
  PdfFile file(path);
  const int catalog = file.reserve(), pages = file.reserve(), resources = file.reserve(),
            info = file.reserve();
  Resources shared(document, file);

  const std::string pageDictionary =
      "<</Type/Page/Parent " + ref(pages) + "/Resources " + ref(resources) + "/Contents ";
  std::string kids, content;
  for (int i = 0; i < document.pageCount(); ++i) {
    content.clear();
    appendPageContent(content, document, i, shared);
    const int stream = file.reserve(), page = file.reserve();
    file.stream(stream, "", content);
    file.object(page, pageDictionary + ref(stream) + ">>");
    kids += ref(page) + " ";
    // The unfinished file goes with `file`: the earlier one stays.
    if (pageWritten && !pageWritten(i + 1, document.pageCount())) throw Cancelled();
  }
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
