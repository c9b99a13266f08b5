#pragma once

#include <cstdint>
#include <vector>

namespace erp::demo {

// A small 24-bit Windows bitmap (.bmp file bytes): a band of the given colour on white with a
// diagonal stripe, enough to tell company logos apart.
std::vector<std::uint8_t> logoBitmap(int width, int height, std::uint8_t red, std::uint8_t green,
                                     std::uint8_t blue);

}  // namespace erp::demo
