#pragma once

#include "lookup/TF_PesquisaGlobal5.h"

namespace lookup {

// The earlier generation of the lookup: "Contendo" heads the comparison list, the search button
// sits on the search panel and is always enabled, a search never confirms or stops by itself, and
// ROWID columns are shown like any other.
class TF_PesquisaGlobal2 : public TF_PesquisaGlobal5 {
  Q_OBJECT
 public:
  explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

  data::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                     pgStyle Style);

  QToolButton* B_Pesquisa;

 protected:
  void B_LocalizaClick() override;
  bool hidesRowId() const override { return false; }
  void FormShow() override;
};

// The module's one instance, made when the module starts and freed when it is unloaded; null
// outside that time.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

}  // namespace lookup
