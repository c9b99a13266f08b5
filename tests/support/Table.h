#pragma once

#include "data/Variant.h"

#include <QStringList>

#include <vector>

namespace test {

// A statement's rows as they came, columns and cells in order.
struct Table {
  QStringList columns;
  std::vector<std::vector<data::Variant>> rows;
};

}  // namespace test
