/*
 * Writes numbered PDF objects through a memory buffer and remembers the byte offset of each.
 * Callers reserve() a number, may refer to it at once, and write the object later in any order.
 * finish() comes last: it turns the offsets into the cross-reference table and commits the file.
 */
#include "report/pdf/PdfFile.h"

#include <cstdio>
#include <stdexcept>

namespace report::pdf {

namespace {
constexpr size_t kFlushBytes = 1 << 20;
}

std::string ref(int number) { return std::to_string(number) + " 0 R"; }

PdfFile::PdfFile(const QString& path) : file_(path) {
  // Unbuffered: the writes are already gathered in buffer_, and a failure shows at once, with its reason.
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) fail();
  buffer_.reserve(kFlushBytes * 2);
  write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

int PdfFile::reserve() {
  // Slot 0 is taken from the start, so the first number handed out is 1.
  offsets_.push_back(0);
  return static_cast<int>(offsets_.size() - 1);
}

void PdfFile::begin(int number) {
  // Flushed plus buffered bytes give the position in the file; it must be taken before the
  // object's header is written.
  offsets_.at(number) = written_ + static_cast<long long>(buffer_.size());
  write(std::to_string(number));
  write(" 0 obj\n");
}

void PdfFile::object(int number, std::string_view body) {
  begin(number);
  write(body);
  write("\nendobj\n");
}

void PdfFile::stream(int number, std::string_view dictionary, std::string_view data, bool compress) {
  if (compress) return writeStream(number, dictionary, deflater_.deflate(data), true);
  writeStream(number, dictionary, data, false);
}

void PdfFile::deflatedStream(int number, std::string_view dictionary, std::string_view deflated) {
  writeStream(number, dictionary, deflated, true);
}

void PdfFile::writeStream(int number, std::string_view dictionary, std::string_view data, bool deflated) {
  begin(number);
  write("<<");
  write(dictionary);
  write(deflated ? "/Filter/FlateDecode/Length " : "/Length ");
  // Counts the bytes as stored, after compression and without the line break before endstream.
  write(std::to_string(data.size()));
  write(">>\nstream\n");
  write(data);
  write("\nendstream\nendobj\n");
}

void PdfFile::finish(int catalog, int info) {
  const long long xref = written_ + static_cast<long long>(buffer_.size());
  write("xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n");
  char entry[24];
  for (size_t i = 1; i < offsets_.size(); ++i) {
    // The file header comes first, so no real object has offset 0 and it can mark a reserved
    // number left unwritten.
    if (offsets_[i] == 0) throw std::logic_error("PDF object " + std::to_string(i) + " never written");
    // Readers seek by entry number, so each entry has exactly 20 bytes; offset 1234 is written as
    // 0000001234.
    std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", offsets_[i]);
    write(entry);
  }
  write("trailer\n<</Size " + std::to_string(offsets_.size()) + "/Root " + ref(catalog) +
        (info ? "/Info " + ref(info) : std::string()) + ">>\nstartxref\n" +
        std::to_string(xref) + "\n%%EOF\n");
  flush();
  if (!file_.commit()) fail();
}

void PdfFile::write(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= kFlushBytes) flush();
}

void PdfFile::flush() {
  // A full disk takes part of a write without a word; only the next write fails, with the reason.
  const char* data = buffer_.data();
  for (qint64 left = static_cast<qint64>(buffer_.size()); left > 0;) {
    const qint64 written = file_.write(data, left);
    if (written <= 0) fail();
    data += written;
    left -= written;
  }
  // Moves the count from the buffer to the total, so their sum, used for offsets, does not change.
  written_ += static_cast<long long>(buffer_.size());
  buffer_.clear();
}

void PdfFile::fail() const {
  throw std::runtime_error("cannot write the PDF file " + file_.fileName().toStdString() + ": " +
                           file_.errorString().toStdString());
}

}  // namespace report::pdf
