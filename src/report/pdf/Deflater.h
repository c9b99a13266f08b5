#pragma once

#include <libdeflate.h>

#include <memory>
#include <string>
#include <string_view>

namespace report::pdf {

// Compresses PDF streams in the zlib format FlateDecode reads. One per thread: a compressor keeps
// its working state between calls.
class Deflater {
 public:
  Deflater();
  // Throws std::runtime_error when the data cannot be compressed.
  std::string deflate(std::string_view data);

 private:
  struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
  };
  std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor_;
};

}  // namespace report::pdf
