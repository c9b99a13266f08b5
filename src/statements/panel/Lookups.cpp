#include "statements/panel/Lookups.h"

#include "lookup/TF_PesquisaGlobal5.h"
#include "lookup/TF_PesquisaGlobal5Report.h"

#include <QApplication>
#include <QPointer>

namespace statements::panel {

namespace {

// One dialog of each kind for every window, made on first use and kept until the application
// quits, so the search text carries over from one lookup to the next.
template <typename Dialog>
Dialog& sharedDialog(QPointer<Dialog>& dialog) {
  if (dialog == nullptr) {
    dialog = new Dialog();
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, dialog, &QObject::deleteLater);
  }
  return *dialog;
}

class DialogLookups final : public Lookups {
 public:
  data::Variant pesquisa(const QString& sql, int resultField, int defaultField,
                         int defaultOperator) override {
    return sharedDialog(single_).Open(sql, resultField, defaultField, defaultOperator, lookup::pgWordSearch);
  }

  std::optional<QStringList> pesquisaRelatorio(const QString& sql) override {
    lookup::TF_PesquisaGlobal5Report& dialog = sharedDialog(report_);
    dialog.parametrosPesquisa.Sql = sql;
    return dialog.Open();
  }

 private:
  QPointer<lookup::TF_PesquisaGlobal5> single_;
  QPointer<lookup::TF_PesquisaGlobal5Report> report_;
};

Lookups* replacement = nullptr;

}  // namespace

Lookups& lookups() {
  static DialogLookups dialogs;
  return replacement != nullptr ? *replacement : dialogs;
}

void setLookups(Lookups* lookups) { replacement = lookups; }

}  // namespace statements::panel
