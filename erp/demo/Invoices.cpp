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
constexpr int kExportCompany = 3;

// ICMS of a sale from the company's state: the state's own rate inside it, 12 % to another state,
// 7 % from the South and Southeast to the rest of the country. Exports and transfers bear none.
double icmsRate(const std::string& from, const std::optional<std::string>& to) {
  const struct {
    const char* state;
    double rate;
  } internalRates[] = {{"MS", 0.17}, {"SP", 0.18}, {"PR", 0.195}, {"MT", 0.17}};
  if (!to || *to == from) {
    for (const auto& r : internalRates)
      if (from == r.state) return r.rate;
  }
  const bool fromSouthOrSoutheast = from == "SP" || from == "PR";
  const char* const southAndSoutheast[] = {"SP", "PR", "RJ", "MG", "SC", "RS"};
  const bool toSouthOrSoutheast =
      std::find_if(std::begin(southAndSoutheast), std::end(southAndSoutheast),
                   [&to](const char* s) { return *to == s; }) != std::end(southAndSoutheast);
  return fromSouthOrSoutheast && !toSouthOrSoutheast ? 0.07 : 0.12;
}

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
  std::optional<std::string> customerState;
  int family;  // every item of an invoice is of one product family
  int currency;
  bool freightOnNote;
  bool freightBilled;
  bool exportSale;
  bool longOrder;  // the order was taken 91 to 150 days before billing: a supply contract
};

class InvoiceWriter {
 public:
  InvoiceWriter(World& world)
      : world_(world),
        random_(world.random),
        invoice_(world.db,
                 "INSERT INTO NOTA_SAIDA VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        item_(world.db,
              "INSERT INTO ITEM_NOTA VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
              "?, ?, ?, ?)"),
        order_(world.db, "INSERT INTO PEDIDO VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        orderItem_(world.db, "INSERT OR IGNORE INTO ITEM_PEDIDO VALUES (?, ?, ?, ?, ?)"),
        load_(world.db, "INSERT INTO ROMANEIO VALUES (?, ?, ?, ?)"),
        title_(world.db, "INSERT INTO TITULO_RECEBER VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        titleLink_(world.db, "INSERT INTO RELACIONAMENTO_TITULO_RECEBER VALUES (?, ?)"),
        openLoads_(kCompanies + 1, std::vector<long long>(world.familyProducts.size(), 0)) {}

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
    for (const Load& load : loads_)
      load_.row(load.sequence, load.company, load.day, std::round(load.freight));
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
    if (!random_.percent(2)) n.customer = random_.between(1, world_.customers);
    if (n.customer) n.customerState = world_.customerStates[static_cast<std::size_t>(*n.customer - 1)];
    n.exportSale = n.customerState == "EX";
    // Sales abroad all go through the grain company, which handles the group's exports.
    if (n.exportSale) n.company = kExportCompany;
    const int categoryRoll = static_cast<int>(random_.between(0, 99));
    n.category = categoryRoll < 52   ? kVenda
                 : categoryRoll < 80 ? kVendaPrazo
                 : categoryRoll < 85 ? kTransferencia
                 : categoryRoll < 93 ? kDevolucao
                 : categoryRoll < 96 ? kBonificacao
                 : categoryRoll < 97 ? kAmostra
                 : categoryRoll < 99 ? kComplemento
                                     : kVenda;
    // Goods abroad are sold, some still under the old export category; nothing is transferred there.
    if (n.exportSale && (n.category == kVenda || n.category == kTransferencia))
      n.category = random_.percent(40) ? kExportacao : kVenda;
    n.operation = n.category == kTransferencia                             ? 'R'
                  : n.category == kDevolucao                               ? 'D'
                  : (n.category == kBonificacao || n.category == kAmostra) ? 'B'
                                                                           : 'V';
    // Goods come back some days after the sale they return.
    n.movement =
        n.operation == 'D' ? std::min<double>(n.date + random_.between(1, 15), world_.lastDay) : n.date;
    const int statusRoll = static_cast<int>(random_.between(0, 99));
    n.status = statusRoll < 3 ? "C" : statusRoll < 5 ? "R" : "F";
    if (!random_.percent(3)) n.agent = random_.between(1, world_.agents);
    if (!random_.percent(n.operation == 'B' ? 30 : 5)) n.order = ++orderSequence_;
    if (n.operation == 'D') {
      n.entryCategory = kDevolucaoEntrada;
      const int motiveRoll = static_cast<int>(random_.between(0, 99));
      const Motive others[] = {kAvaria, kPreco, kVencido};
      if (motiveRoll >= 40) n.motive = motiveRoll < 70 ? kQuebraPeso : others[random_.between(0, 2)];
    }
    if (random_.percent(70)) n.priceTable = random_.between(1, kPriceTables);
    n.family = static_cast<int>(random_.between(0, static_cast<long long>(world_.familyProducts.size()) - 1));
    // Only customers abroad are billed in a foreign currency, and not always.
    n.currency = kGuarani;
    if (n.exportSale) {
      const int currencyRoll = static_cast<int>(random_.between(0, 99));
      n.currency = currencyRoll < 20   ? kGuarani
                   : currencyRoll < 75 ? kDolar
                   : currencyRoll < 92 ? kReal
                                       : kEuro;
    }
    const int freightRoll = static_cast<int>(random_.between(0, 99));
    n.freightOnNote = freightRoll < 30;
    if (freightRoll >= 30 && freightRoll < 70 && !n.exportSale) n.load = loadFor(n, day);
    n.freightBilled = random_.percent(10);

    invoice_.row(n.sequence, n.company, 100000 + n.sequence, n.company == 3 ? "2" : "1", n.status, n.date,
                 n.movement, kCompanyStates[n.company], n.category, n.order, n.customer, n.agent, n.load,
                 n.motive, n.priceTable, n.currency, n.entryCategory);
    n.longOrder = n.order && random_.percent(10);
    // Orders are taken during the working day, most of them within three weeks of billing.
    const double issued =
        std::floor(n.date) -
        static_cast<double>(n.longOrder ? random_.between(91, 150) : random_.between(0, 20)) +
        static_cast<double>(random_.between(8 * 60, 18 * 60)) / 1440.0;
    if (n.order)
      order_.row(*n.order, n.company, n.customer, n.agent, n.category, n.priceTable, n.load, issued,
                 std::floor(n.date));
    return n;
  }

  // Loads hold about eight invoices of one company and one product family, so that freight shared
  // out by weight stays a few percent of each item's value. Their freight is the sum of what their
  // items' weight costs to carry; the loads are written once their items are known.
  long long loadFor(const Invoice& n, int day) {
    long long& open = openLoads_[static_cast<std::size_t>(n.company)][static_cast<std::size_t>(n.family)];
    if (open == 0 || loads_[static_cast<std::size_t>(open - 1)].invoices >= 8) {
      loads_.push_back(Load{static_cast<long long>(loads_.size()) + 1, n.company, static_cast<double>(day)});
      open = loads_.back().sequence;
    }
    ++loads_[static_cast<std::size_t>(open - 1)].invoices;
    return open;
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
        return n.exportSale
                   ? 7101
                   : (n.customerState && *n.customerState != kCompanyStates[n.company] ? 6101 : 5101);
    }
  }

  // Returns the item's value in national currency, for the titles. Every amount is a share of the
  // item's value at the usual rates, in the invoice's currency.
  double writeItem(const Invoice& n) {
    const std::vector<std::size_t>& family = world_.familyProducts[static_cast<std::size_t>(n.family)];
    const long long pick = random_.between(0, static_cast<long long>(family.size()) - 1);
    const Product* chosen = &world_.products[family[static_cast<std::size_t>(pick)]];
    // The contract product is billed only against its long-standing orders.
    if (chosen->soldOnContract && !n.longOrder)
      chosen = &world_.products[family[static_cast<std::size_t>(pick + 1) % family.size()]];
    const Product& product = *chosen;
    const bool kg = std::string(product.unit) == "KG";
    // A price complement carries no goods: its value is a correction worth a unit or three.
    const bool complement = n.category == kComplemento;
    // Returns are often partial: a few units of a delivery come back.
    const long long most = n.operation == 'B' ? 20 : n.operation == 'D' ? 40 : 200;
    const double quantity =
        complement || random_.percent(1) ? 0 : static_cast<double>(random_.between(1, most));
    const double weight = quantity == 0 || random_.percent(1)
                              ? 0
                              : round3(quantity * product.unitWeight * random_.fraction(0.98, 1.02));
    const double quote = baseQuote(n.currency);
    const bool national = n.currency == kGuarani;
    auto money = [national](double value) { return national ? std::round(value) : round2(value); };
    const double unitPrice = money(product.basePrice * random_.fraction(0.95, 1.08) / quote);
    const double base = kg ? weight : quantity;
    const double value = complement ? money(unitPrice * random_.fraction(1, 3)) : money(unitPrice * base);
    const double freightPerKg = product.basePrice / product.unitWeight * kFreightShare;

    std::optional<double> returnedQuantity, returnedWeight;
    if (n.operation == 'D') {
      const bool nothing = random_.percent(6);
      returnedQuantity = nothing ? 0 : quantity;
      returnedWeight =
          nothing ? 0 : (n.motive == kQuebraPeso ? round3(weight * random_.fraction(0.01, 0.08)) : weight);
    }
    const double freight =
        n.freightOnNote ? money(weight * freightPerKg * random_.fraction(0.8, 1.2) / quote) : 0;
    if (n.load && n.status[0] != 'C')
      loads_[static_cast<std::size_t>(*n.load - 1)].freight +=
          weight * freightPerKg * random_.fraction(0.8, 1.2);
    const double billedFreight = n.freightBilled ? money(value * 0.02) : 0;
    std::optional<double> commission;
    if (!random_.percent(5))
      commission = n.operation == 'B' ? 0 : money(value * random_.fraction(0.01, 0.05));
    const bool taxed = n.operation != 'R' && !n.exportSale;
    const double icms = taxed ? money(value * icmsRate(kCompanyStates[n.company], n.customerState)) : 0;
    const double icmsCost = random_.percent(50) ? money(icms * 0.4) : 0;
    std::optional<double> fundersul, retention;
    if (n.company == 1) {
      fundersul = money(value * 0.005);
      retention = random_.percent(10) ? -money(value * 0.01) : money(value * 0.02);
    }
    const double st = taxed && random_.percent(5) ? money(value * 0.07) : 0;
    const double ipi = taxed && random_.percent(5) ? money(value * 0.05) : 0;
    const double pis = taxed ? money(value * 0.0165) : 0;
    const double cofins = taxed ? money(value * 0.076) : 0;
    const double discount = random_.percent(20) ? money(value * 0.02) : 0;
    const double contractual = random_.percent(10) ? money(value * 0.01) : 0;
    const double accessory = random_.percent(10) ? money(value * random_.fraction(0.005, 0.02)) : 0;

    item_.row(++itemSequence_, n.sequence, product.sequence, cfop(n), product.unit, quantity, weight,
              returnedQuantity, returnedWeight, unitPrice, value, freight, billedFreight, commission,
              icmsCost, icms, fundersul, retention, st, ipi, pis, cofins, discount, contractual, accessory);
    if (n.order)
      orderItem_.row(*n.order, product.sequence, quantity, money(unitPrice * random_.fraction(0.97, 1.03)),
                     round2(random_.fraction(1, 5)));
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
    long long sequence;
    int company;
    double day;
    int invoices = 0;
    double freight = 0;  // national currency
  };

  World& world_;
  Random& random_;
  Insert invoice_, item_, order_, orderItem_, load_, title_, titleLink_;
  std::vector<Load> loads_;
  std::vector<std::vector<long long>> openLoads_;  // per company and family: the load being filled, 0 none
  long long invoiceSequence_ = 0, itemSequence_ = 0, orderSequence_ = 0, titleSequence_ = 0;
};

}  // namespace

void writeInvoices(World& world, long long items, const Progress& progress) {
  InvoiceWriter(world).write(items, progress);
}

}  // namespace erp::demo
