#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"

#include "statements/panel/RadioGroup.h"

TF_RDemonstrativoResultadoVendaNovo* F_RDemonstrativoResultadoVendaNovo = nullptr;

namespace {

// Window heights with and without the break-format group.
constexpr int kHeightAnalitico = 740;
constexpr int kHeightSintetico = 690;

}  // namespace

TF_RDemonstrativoResultadoVendaNovo::TF_RDemonstrativoResultadoVendaNovo(QWidget* parent)
    : TF_StatementWindow(statements::panel::Novo, QStringLiteral("F_RDemonstrativoResultadoVendaNovo"),
                         parent) {
  // Shown first at the design size, with the break format visible.
  setWindowHeight(kHeightAnalitico);
  connect(rdgTipoRel, &statements::panel::RadioGroup::propertiesChange, this,
          &TF_RDemonstrativoResultadoVendaNovo::rdgTipoRelPropertiesChange);
  attachTranslation();
}

void TF_RDemonstrativoResultadoVendaNovo::rdgTipoRelPropertiesChange() {
  const bool analitico = rdgTipoRel->itemIndex() == 0;
  rdgFormatoQuebra->setVisible(analitico);
  setWindowHeight(analitico ? kHeightAnalitico : kHeightSintetico);
  update();
}
