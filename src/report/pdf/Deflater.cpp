#include "report/pdf/Deflater.h"

#include <new>
#include <stdexcept>

namespace report::pdf {

// The fastest level: page streams are large and repetitive, so it already gains most of it.
Deflater::Deflater() : compressor_(libdeflate_alloc_compressor(1)) {
  if (!compressor_) throw std::bad_alloc();
}

std::string Deflater::deflate(std::string_view data) {
  std::string compressed(libdeflate_zlib_compress_bound(compressor_.get(), data.size()), '\0');
  const size_t size =
      libdeflate_zlib_compress(compressor_.get(), data.data(), data.size(), compressed.data(), compressed.size());
  if (size == 0) throw std::runtime_error("cannot compress a PDF stream");
  compressed.resize(size);
  return compressed;
}

}  // namespace report::pdf
