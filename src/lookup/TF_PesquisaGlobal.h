#pragma once

#include "lookup/TF_PesquisaGlobal2.h"

#include <vector>

class QRadioButton;

namespace lookup {

// The oldest generation of the lookup. The caller puts its own statement in `Query` (with a text
// bind parameter named WordSearch that the search fills), sets `ResultField` and `WordSearch`, then
// calls Open(). The search text is always trimmed and upper-cased and matched by content, start or
// end; a title click toggles the order of the column between ascending and descending. After a
// confirmed call GetResults gives every column of the chosen row.
class TF_PesquisaGlobal : public TF_PesquisaGlobal2 {
  Q_OBJECT
 public:
  explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

  // Column `ResultField` (1-based) of the confirmed row; Null when cancelled or with no row.
  data::Variant Open();
  // Column `index` (1-based) of the row last confirmed; Null outside the row's columns (also
  // before any confirmed call).
  data::Variant GetResults(int index) const;

  int ResultField = 1;
  bool WordSearch = false;  // show the search panel

  QRadioButton* RadioConteudo;
  QRadioButton* RadioIniciado;
  QRadioButton* RadioFinalizado;

 protected:
  void B_LocalizaClick() override;
  void DBGrid1TitleClick(int column) override;
  void FormShow() override;
  bool handleKey(QKeyEvent& key, QWidget& focused) override;

 private:
  void setSearchParameter();
  void reopen();

  std::vector<data::Variant> Results;
};

// The module's one instance, made when the module starts and freed when it is unloaded; null
// outside that time.
extern TF_PesquisaGlobal* F_PesquisaGlobal;

}  // namespace lookup
