#pragma once

#include "report/pdf/PdfFont.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace report {
class Document;
}

namespace report::pdf {

class PdfFile;

// The fonts and images the pages of one document share, named as page content refers to them
// ("F1", "Im1"). Images are written on first use; fonts at the end, once every glyph is known.
class Resources {
 public:
  Resources(const Document& document, PdfFile& file);

  PdfFont& font(uint16_t style);
  const std::string& image(uint32_t index);
  // Writes the fonts and then the resource dictionary as object `number`.
  void write(int number);

 private:
  const Document& document_;
  PdfFile& file_;
  std::vector<std::unique_ptr<PdfFont>> fonts_;  // one per typeface
  std::vector<PdfFont*> fontOfStyle_;            // by document style; null until used
  std::vector<std::string> imageNames_;          // by document image; empty until written
  std::string imageEntries_;                     // "/Im1 7 0 R…"
};

}  // namespace report::pdf
