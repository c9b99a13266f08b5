#include "statements/panel/Lookups.h"

#include "lookup/TF_PesquisaGlobal5.h"
#include "lookup/TF_PesquisaGlobal5Report.h"

#include <stdexcept>

namespace statements::panel {

namespace {

// The module's shared dialogs, made at start-up, so the search state carries over from one lookup
// to the next, as the ERP's users expect.
template <typename Dialog>
Dialog& shared(Dialog* dialog) {
  if (dialog == nullptr) throw std::runtime_error("The module's lookup dialogs have not been created");
  return *dialog;
}

class DialogLookups final : public Lookups {
 public:
  data::Variant pesquisa(const QString& sql, int resultField, int defaultField,
                         int defaultOperator) override {
    return shared(lookup::F_PesquisaGlobal5)
        .Open(sql, resultField, defaultField, defaultOperator, lookup::pgWordSearch);
  }

  std::optional<QStringList> pesquisaRelatorio(const QString& sql) override {
    lookup::TF_PesquisaGlobal5Report& dialog = shared(lookup::F_PesquisaGlobal5Report);
    dialog.parametrosPesquisa.Sql = sql;
    return dialog.Open();
  }
};

Lookups* replacement = nullptr;

}  // namespace

Lookups& lookups() {
  static DialogLookups dialogs;
  return replacement != nullptr ? *replacement : dialogs;
}

void setLookups(Lookups* lookups) { replacement = lookups; }

}  // namespace statements::panel
