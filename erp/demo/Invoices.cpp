#include "demo/Invoices.h"

#include "demo/Insert.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace erp::demo {
namespace {

double round2(double value) { return std::round(value * 100) / 100; }
double round3(double value) { return std::round(value * 1000) / 1000; }

const char* const kCompanyStates[] = {"", "MS", "SP", "PR", "MT"};

// One invoice's header choices.
struct Invoice {
  long long sequence;
  int company;
  double date;  // billing day
  double movement;
  int category;
  char operation;
  const char* status;
  std::optional<long long> customer, agent, order, load, motive, priceTable;
  std::optional<long long> entryCategory;  // a return comes in under an entry category
  int currency;
  bool freightOnNote;
  bool freightBilled;
  bool exportSale;
  bool interstate;
};

class InvoiceWriter {
 public:
  InvoiceWriter(World& world)
      : world_(world),
        random_(world.random),
        invoice_(world.db, "INSERT INTO NOTA_SAIDA VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        item_(world.db,
              "INSERT INTO ITEM_NOTA VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
              "?, ?, ?, ?)"),
        order_(world.db, "INSERT INTO PEDIDO VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        orderItem_(world.db, "INSERT OR IGNORE INTO ITEM_PEDIDO VALUES (?, ?, ?, ?, ?)"),
        load_(world.db, "INSERT INTO ROMANEIO VALUES (?, ?, ?, ?)"),
        title_(world.db, "INSERT INTO TITULO_RECEBER VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        titleLink_(world.db, "INSERT INTO RELACIONAMENTO_TITULO_RECEBER VALUES (?, ?)") {}

  void write(long long items, const Progress& progress) {
    long long written = 0, reported = 0;
    while (written < items) {
      Invoice invoice = nextInvoice();
      const long long count = std::min<long long>(random_.between(1, 7), items - written);
      double total = 0;
      for (long long i = 0; i < count; ++i) total += writeItem(invoice);
      writeTitles(invoice, total);
      written += count;
      if (progress && written - reported >= 50000) {
        progress(written, items);
        reported = written;
      }
    }
    if (progress) progress(written, items);
  }

 private:
  Invoice nextInvoice() {
    Invoice n{};
    n.sequence = ++invoiceSequence_;
    const int companyRoll = static_cast<int>(random_.between(0, 99));
    n.company = companyRoll < 45 ? 1 : companyRoll < 75 ? 2 : companyRoll < 95 ? 3 : 4;
    const int day = static_cast<int>(random_.between(world_.firstDay, world_.lastDay));
    // The ERP keeps billing and movement dates as days, without a time.
    n.date = day;
    const int categoryRoll = static_cast<int>(random_.between(0, 99));
    n.category = categoryRoll < 50   ? kVenda
                 : categoryRoll < 72 ? kVendaPrazo
                 : categoryRoll < 78 ? kTransferencia
                 : categoryRoll < 86 ? kDevolucao
                 : categoryRoll < 90 ? kBonificacao
                 : categoryRoll < 92 ? kAmostra
                 : categoryRoll < 96 ? kComplemento
                                     : kExportacao;
    n.operation = n.category == kTransferencia                             ? 'R'
                  : n.category == kDevolucao                               ? 'D'
                  : (n.category == kBonificacao || n.category == kAmostra) ? 'B'
                                                                           : 'V';
    // Goods come back some days after the sale they return.
    n.movement =
        n.operation == 'D' ? std::min<double>(n.date + random_.between(1, 15), world_.lastDay) : n.date;
    const int statusRoll = static_cast<int>(random_.between(0, 99));
    n.status = statusRoll < 3 ? "C" : statusRoll < 5 ? "R" : "F";
    if (!random_.percent(2)) n.customer = random_.between(1, world_.customers);
    if (!random_.percent(3)) n.agent = random_.between(1, world_.agents);
    if (!random_.percent(n.operation == 'B' ? 30 : 5)) n.order = ++orderSequence_;
    if (n.operation == 'D') {
      n.entryCategory = kDevolucaoEntrada;
      const int motiveRoll = static_cast<int>(random_.between(0, 99));
      const Motive others[] = {kAvaria, kPreco, kVencido};
      if (motiveRoll >= 40) n.motive = motiveRoll < 70 ? kQuebraPeso : others[random_.between(0, 2)];
    }
    if (random_.percent(70)) n.priceTable = random_.between(1, kPriceTables);
    const int currencyRoll = static_cast<int>(random_.between(0, 99));
    n.currency = currencyRoll < 80   ? kGuarani
                 : currencyRoll < 90 ? kDolar
                 : currencyRoll < 97 ? kReal
                                     : kEuro;
    const int freightRoll = static_cast<int>(random_.between(0, 99));
    n.freightOnNote = freightRoll < 30;
    if (freightRoll >= 30 && freightRoll < 70) n.load = loadFor(n.company, day);
    n.freightBilled = random_.percent(20);
    n.exportSale = n.category == kExportacao;
    n.interstate = random_.percent(35);

    invoice_.row(n.sequence, n.company, 100000 + n.sequence, n.company == 3 ? "2" : "1", n.status, n.date,
                 n.movement, kCompanyStates[n.company], n.category, n.order, n.customer, n.agent, n.load,
                 n.motive, n.priceTable, n.currency, n.entryCategory);
    if (n.order)
      order_.row(*n.order, n.company, n.customer, n.agent, n.category, n.priceTable, n.load,
                 std::floor(n.date) - static_cast<double>(random_.between(0, 20)), std::floor(n.date));
    return n;
  }

  // Loads hold about eight invoices of one company.
  long long loadFor(int company, int day) {
    Load& load = openLoads_[company];
    if (load.sequence == 0 || load.invoices >= 8) {
      load = Load{++loadSequence_, 0};
      load_.row(load.sequence, company, static_cast<double>(day),
                std::round(random_.fraction(800000, 6000000)));
    }
    ++load.invoices;
    return load.sequence;
  }

  int cfop(const Invoice& n) const {
    switch (n.operation) {
      case 'R':
        return 5152;
      case 'D':
        return 1201;
      case 'B':
        return 5910;
      default:
        return n.exportSale ? 7101 : (n.interstate ? 6101 : 5101);
    }
  }

  // Returns the item's value in national currency, for the titles.
  double writeItem(const Invoice& n) {
    const Product& product = world_.products[random_.between(0, world_.products.size() - 1)];
    const bool kg = std::string(product.unit) == "KG";
    const bool complement = n.category == kComplemento;
    const double quantity = random_.percent(3) || (complement && random_.percent(60))
                                ? 0
                                : static_cast<double>(random_.between(1, 200));
    const double weight = random_.percent(2) || (complement && quantity == 0)
                              ? 0
                              : round3(quantity * product.unitWeight * random_.fraction(0.98, 1.02));
    const double quote = baseQuote(n.currency);
    const bool national = n.currency == kGuarani;
    auto money = [national](double value) { return national ? std::round(value) : round2(value); };
    const double unitPrice = money(product.basePrice * random_.fraction(0.9, 1.12) / quote);
    const double base = kg ? weight : quantity;
    const double value =
        complement ? money(random_.fraction(50000, 500000) / quote) : money(unitPrice * base);

    std::optional<double> returnedQuantity, returnedWeight;
    if (n.operation == 'D') {
      const bool nothing = random_.percent(6);
      returnedQuantity = nothing ? 0 : quantity;
      returnedWeight =
          nothing ? 0 : (n.motive == kQuebraPeso ? round3(weight * random_.fraction(0.01, 0.08)) : weight);
    }
    const double freight = n.freightOnNote ? money(weight * random_.fraction(150, 400) / quote) : 0;
    const double billedFreight = n.freightBilled ? money(value * 0.03) : 0;
    std::optional<double> commission;
    if (!random_.percent(5)) commission = n.operation == 'B' ? 0 : money(value * random_.fraction(0, 0.05));
    const bool taxed = n.operation != 'R' && !n.exportSale;
    const double icms = taxed ? money(value * (random_.percent(50) ? 0.12 : 0.17)) : 0;
    const double icmsCost = random_.percent(50) ? money(icms * 0.4) : 0;
    std::optional<double> fundersul, retention;
    if (n.company == 1) {
      fundersul = money(value * 0.005);
      retention = random_.percent(10) ? -money(value * 0.01) : money(value * 0.02);
    }
    const double st = random_.percent(10) ? money(value * 0.07) : 0;
    const double ipi = random_.percent(15) ? money(value * 0.05) : 0;
    const double pis = taxed ? money(value * 0.0165) : 0;
    const double cofins = taxed ? money(value * 0.076) : 0;
    const double discount = random_.percent(20) ? money(value * 0.02) : 0;
    const double contractual = random_.percent(10) ? money(value * 0.01) : 0;
    const double accessory = random_.percent(10) ? money(random_.fraction(1000, 50000) / quote) : 0;

    item_.row(++itemSequence_, n.sequence, product.sequence, cfop(n), product.unit, quantity, weight,
              returnedQuantity, returnedWeight, unitPrice, value, freight, billedFreight, commission,
              icmsCost, icms, fundersul, retention, st, ipi, pis, cofins, discount, contractual, accessory);
    if (n.order)
      orderItem_.row(*n.order, product.sequence, quantity, money(unitPrice * random_.fraction(0.97, 1.03)),
                     round2(random_.fraction(0, 5)));
    return value * quote;
  }

  // Sales on credit get one to four monthly installments; cash sales and one sale in ten none.
  void writeTitles(const Invoice& n, double total) {
    if (n.operation != 'V' || n.category == kVenda || random_.percent(10) || total <= 0) return;
    const long long installments = random_.between(1, 4);
    const double issued = std::floor(n.date);
    for (long long parcel = 1; parcel <= installments; ++parcel) {
      const double due =
          issued + 30.0 * static_cast<double>(parcel) - static_cast<double>(random_.between(0, 3));
      title_.row(++titleSequence_, n.company, n.customer, std::to_string(100000 + n.sequence), parcel, issued,
                 due, due + (random_.percent(10) ? static_cast<double>(random_.between(1, 20)) : 0.0),
                 std::round(total / static_cast<double>(installments)));
      titleLink_.row(titleSequence_, n.sequence);
    }
  }

  struct Load {
    long long sequence = 0;
    int invoices = 0;
  };

  World& world_;
  Random& random_;
  Insert invoice_, item_, order_, orderItem_, load_, title_, titleLink_;
  Load openLoads_[kCompanies + 1];
  long long invoiceSequence_ = 0, itemSequence_ = 0, orderSequence_ = 0, loadSequence_ = 0,
            titleSequence_ = 0;
};

}  // namespace

void writeInvoices(World& world, long long items, const Progress& progress) {
  InvoiceWriter(world).write(items, progress);
}

}  // namespace erp::demo
