#pragma once

#include <cstdint>
#include <vector>

namespace report {

enum class OpKind : uint8_t { Text, Line, Rectangle, Image, CheckMark };

// One drawing step of a page, in mm from the page's top-left corner.
//   Text: (x, y) the baseline start, w its width, style the font, ref the text in the pool.
//   Line: from (x, y) to (w, h); ref the pen width in thousandths of a point.
//   Rectangle: box (x, y, w, h); ref the pen width in thousandths of a point.
//   Image: box; ref the image. CheckMark: box; flags 1 when checked.
struct DrawOp {
  OpKind kind = OpKind::Text;
  uint8_t flags = 0;
  uint16_t style = 0;
  float x = 0, y = 0, w = 0, h = 0;
  uint32_t ref = 0;
};

struct Page {
  std::vector<DrawOp> ops;
};

}  // namespace report
