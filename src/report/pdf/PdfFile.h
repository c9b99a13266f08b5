#pragma once

#include <QSaveFile>

#include <libdeflate.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace report::pdf {

// The object layer of a PDF file: numbered objects written one after the other, streams
// compressed, the cross-reference table and trailer at the end. The file appears only when
// `finish` succeeds, so a failed run leaves an earlier file of that name as it was.
class PdfFile {
 public:
  explicit PdfFile(const QString& path);  // throws std::runtime_error naming the file

  int reserve();  // an object number to write later, so others can refer to it now
  // Writes object `number` whose body is `body` (a dictionary, array or value).
  void object(int number, std::string_view body);
  // Writes object `number` as a stream: `dictionary` holds the entries besides Length and Filter.
  void stream(int number, std::string_view dictionary, std::string_view data, bool compress = true);
  // Ends the file with its cross-reference table; `info` (0: none) is the document information.
  void finish(int catalog, int info = 0);

 private:
  void begin(int number);
  void write(std::string_view bytes);
  void flush();
  void fail() const;

  struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
  };

  QSaveFile file_;
  std::string buffer_;
  // The fastest level: page streams are large and repetitive, so it already gains most of it.
  std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor_{libdeflate_alloc_compressor(1)};
  std::string compressed_;
  std::vector<long long> offsets_{0};  // byte offset of each object, 0 = not yet written
  long long written_ = 0;
};

// "12 0 R"
std::string ref(int number);

}  // namespace report::pdf
