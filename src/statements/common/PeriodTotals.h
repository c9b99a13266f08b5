#pragma once

#include <initializer_list>

namespace data {
class Query;
}

namespace statements::common {

// Closes `total` (Q_Total) and sets its _V parameters, the period's sales totals it sets the
// returns against, from the sales query (every row carries them); a statement may add `more`.
void bindTotaisVendas(data::Query& total, const data::Query& sales,
                      std::initializer_list<const char*> more = {});

}  // namespace statements::common
