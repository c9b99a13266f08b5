/*
 * Hands out the fonts and images that pages refer to by name, creating each on first request and
 * returning the known one afterwards. Images go to the file at once, while fonts only reserve an
 * object number, since their glyph set grows until the last page is laid out. write() must
 * therefore follow all page content.
 */
#include "report/pdf/Resources.h"

#include "report/Document.h"
#include "report/Face.h"
#include "report/pdf/PdfFile.h"

#include <QImage>

namespace report::pdf {

namespace {

std::string bytesOf(const QImage& image, int bytesPerPixel) {
  std::string data;
  const auto rowBytes = static_cast<size_t>(image.width()) * bytesPerPixel;
  data.reserve(rowBytes * image.height());
  // Scan lines are padded to four bytes and PDF rows are not: five RGB pixels take 15 bytes out of
  // a 16-byte line.
  for (int y = 0; y < image.height(); ++y)
    data.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
  return data;
}

std::string imageDictionary(const QImage& image, const char* colourSpace) {
  return "/Type/XObject/Subtype/Image/Width " + std::to_string(image.width()) + "/Height " +
         std::to_string(image.height()) + "/ColorSpace/" + colourSpace + "/BitsPerComponent 8";
}

}  // namespace

Resources::Resources(const Document& document, PdfFile& file) : document_(document), file_(file) {}

PdfFont& Resources::font(uint16_t style) {
  if (style >= fontOfStyle_.size()) fontOfStyle_.resize(style + 1u, nullptr);
  if (PdfFont* known = fontOfStyle_[style]) return *known;
  const Face& face = Face::of(document_.font(style));
  // Styles that resolve to the same Face object share one font, found by address. The cached
  // pointers survive growth of fonts_ because it holds the fonts by unique_ptr.
  for (const auto& f : fonts_)
    if (&f->face() == &face) return *(fontOfStyle_[style] = f.get());
  std::string name = std::to_string(fonts_.size() + 1);
  name.insert(name.begin(), 'F');
  fonts_.push_back(std::make_unique<PdfFont>(face, file_.reserve(), std::move(name)));
  return *(fontOfStyle_[style] = fonts_.back().get());
}

const std::string& Resources::image(uint32_t index) {
  // Growing the vector invalidates name references returned earlier, so callers must not keep one
  // across calls.
  if (index >= imageNames_.size()) imageNames_.resize(index + 1u);
  std::string& name = imageNames_[index];
  if (!name.empty()) return name;
  const QImage& source = document_.image(index);
  std::string dictionary = imageDictionary(source, "DeviceRGB");
  if (source.hasAlphaChannel()) {
    // RGB888 drops the transparency, so it goes into a separate grey image, whose number the main
    // dictionary needs.
    const int mask = file_.reserve();
    const QImage alpha = source.convertToFormat(QImage::Format_Alpha8);
    file_.stream(mask, imageDictionary(alpha, "DeviceGray"), bytesOf(alpha, 1));
    dictionary += "/SMask " + ref(mask);
  }
  const int number = file_.reserve();
  file_.stream(number, dictionary, bytesOf(source.convertToFormat(QImage::Format_RGB888), 3));
  name = "Im" + std::to_string(index + 1);
  imageEntries_ += "/" + name + " " + ref(number);
  return name;
}

void Resources::write(int number) {
  std::string fonts;
  for (const auto& f : fonts_) {
    f->write(file_);
    fonts += "/" + f->resourceName() + " " + ref(f->objectNumber());
  }
  file_.object(number, "<</ProcSet[/PDF/Text/ImageC]/Font<<" + fonts + ">>/XObject<<" + imageEntries_ + ">>>>");
}

}  // namespace report::pdf
