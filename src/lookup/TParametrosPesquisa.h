#pragma once

#include "data/Variant.h"
#include "lookup/pgStyle.h"

#include <QString>

namespace lookup {

// A call's settings for the multi-selection lookup. The dialog puts these values back after every
// call, so a caller sets only what differs, right before each call.
struct TParametrosPesquisa {
  QString Sql;
  data::Variant ResultField = data::Variant::int32(1);      // counted after SEL in multiple mode
  data::Variant DefaultField = data::Variant::int32(2);     // search column, 1-based
  data::Variant DefaultOperator = data::Variant::int32(3);  // "Contendo"
  QString nomeCampoAtivo;  // status column (1 active, 0 inactive); empty: look for "ATIVO"
  pgStyle Style = pgWordSearch;
  bool utilizaMultiplasSelecao = false;
};

}  // namespace lookup
