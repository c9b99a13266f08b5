#pragma once

#include "data/Driver.h"

#include <optional>

namespace statements::sales {

// Q_Relatorio's and Q_ResumoProduto's rows from one pass over the sales items: the pass that makes
// the analytic rows keeps the product summary's for the Q_ResumoProduto the same print opens next,
// so a print reads its items once. The summary is handed out once, and only to the same session
// with the same values of every parameter the summary's statement reads; any other open makes its
// own pass.
class SharedItemPass {
 public:
  data::ResultSet relatorio(data::Session& session, const data::Parameters& parameters);
  data::ResultSet resumoProduto(data::Session& session, const data::Parameters& parameters);

 private:
  struct KeptSummary {
    const data::Session* session;
    data::Parameters parameters;
    data::ResultSet rows;
  };
  std::optional<KeptSummary> kept_;
};

}  // namespace statements::sales
