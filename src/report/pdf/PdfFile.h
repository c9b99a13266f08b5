#pragma once

#include <QSaveFile>

#include "report/pdf/Deflater.h"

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
  // The same for data already compressed by a Deflater.
  void deflatedStream(int number, std::string_view dictionary, std::string_view deflated);
  // Ends the file with its cross-reference table; `info` (0: none) is the document information.
  void finish(int catalog, int info = 0);

 private:
  void begin(int number);
  void write(std::string_view bytes);
  void flush();
  void fail() const;
  void writeStream(int number, std::string_view dictionary, std::string_view data, bool deflated);

  QSaveFile file_;
  std::string buffer_;
  Deflater deflater_;
  std::vector<long long> offsets_{0};  // byte offset of each object, 0 = not yet written
  long long written_ = 0;
};

// "12 0 R"
std::string ref(int number);

}  // namespace report::pdf
