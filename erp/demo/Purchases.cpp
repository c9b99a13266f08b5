#include "demo/Insert.h"
#include "demo/World.h"
#include "routines/NlsText.h"

#include <cmath>

namespace erp::demo {
namespace {

// An entry time within the working day (07:00 to 18:00), as the receiving desk stamps it.
double workingTime(Random& random) { return static_cast<double>(random.between(7 * 60, 18 * 60)) / 1440.0; }

// Purchase invoices: every week each company buys a handful of the weekly-bought products. One item
// in fifty corrects an earlier invoice: a price difference without quantity, or goods sent back to
// the supplier (negative quantity and value). Rarely bought products come in one delivery every ten
// weeks, free samples at no value, and products never bought never appear.
class PurchaseWriter {
 public:
  explicit PurchaseWriter(World& world)
      : world_(world),
        random_(world.random),
        note_(world.db, "INSERT INTO NOTA_ENTRADA VALUES (?, ?, ?, ?, ?, ?)"),
        item_(world.db, "INSERT INTO ITEM_ENTRADA VALUES (?, ?, ?, ?, ?, ?)") {}

  void write() {
    const long long notesPerWeek = 1 + static_cast<long long>(world_.products.size()) / 100;
    int weekIndex = 0;
    for (int week = world_.firstDay - 120; week <= world_.lastDay; week += 7, ++weekIndex) {
      for (int company = 1; company <= kCompanies; ++company) {
        for (long long n = 0; n < notesPerWeek; ++n) writeWeeklyNote(company, week);
        if (weekIndex % 10 == company) writeDelivery(company, week, Supply::kRarely);
      }
      if (weekIndex % 4 == 0) writeDelivery(1, week, Supply::kFreeOfCharge);
    }
  }

 private:
  long long note(int company, int week, const char* status) {
    ++noteSequence_;
    note_.row(noteSequence_, company, 20000 + noteSequence_,
              static_cast<double>(week + random_.between(0, 6)) + workingTime(random_), status,
              static_cast<int>(random_.between(1, 3)));
    return noteSequence_;
  }

  void item(long long noteSequence, const Product& product, double quantity, double unitCost) {
    item_.row(++itemSequence_, noteSequence, 5000 + (product.sequence - 100), quantity, unitCost,
              quantity * unitCost);
  }

  double unitCost(const Product& product) {
    return std::round(product.basePrice * product.costRatio * random_.fraction(0.9, 1.0));
  }

  void writeWeeklyNote(int company, int week) {
    const int roll = static_cast<int>(random_.between(0, 99));
    const long long sequence = note(company, week, roll < 90 ? "F" : roll < 97 ? "A" : "C");
    for (long long k = random_.between(2, 6); k > 0; --k) {
      const Product& product = world_.products[random_.between(0, world_.products.size() - 1)];
      if (product.supply != Supply::kWeekly) continue;
      const double cost = unitCost(product);
      if (!random_.percent(2)) {
        item(sequence, product, static_cast<double>(random_.between(10, 2000)), cost);
      } else if (random_.percent(50)) {
        item_.row(++itemSequence_, sequence, 5000 + (product.sequence - 100), 0.0, 0.0,
                  std::round(cost * static_cast<double>(random_.between(5, 50))));
      } else {
        item(sequence, product, -static_cast<double>(random_.between(5, 100)), cost);
      }
    }
  }

  // One closed note with every product of the supply kind; free samples carry no value.
  void writeDelivery(int company, int week, Supply supply) {
    const long long sequence = note(company, week, "F");
    for (const Product& product : world_.products) {
      if (product.supply != supply) continue;
      const double cost = supply == Supply::kFreeOfCharge ? 0 : unitCost(product);
      item(sequence, product, static_cast<double>(random_.between(50, 3000)), cost);
    }
  }

  World& world_;
  Random& random_;
  Insert note_, item_;
  long long noteSequence_ = 0, itemSequence_ = 0;
};

// Monthly average costs per product and company, a few percent either side of the product's cost
// ratio; the finished-product cost (capote) only for one product in three, warehouse 2's own
// figures for company 1, and no cost at all for one product in fifty.
void writeCosts(World& world) {
  Random& random = world.random;
  Insert cost(world.db, "INSERT INTO CUSTO_PRODUTO VALUES (?, ?, ?, ?, ?, ?)");
  std::vector<double> months;
  for (int year = 2024; year <= 2026; ++year)
    for (int month = (year == 2024 ? 9 : 1); month <= 12; ++month)
      months.push_back(dayNumber(year, month, 1));
  for (const Product& product : world.products) {
    if (product.sequence % 50 == 6) continue;
    for (int company = 1; company <= kCompanies; ++company) {
      for (double month : months) {
        const double average =
            std::round(product.basePrice * product.costRatio * random.fraction(0.95, 1.05) * 100) / 100;
        std::optional<double> capote;
        if (product.sequence % 3 == 0) capote = std::round(average * 1.04 * 100) / 100;
        cost.row(product.sequence, company, 0, month, average, capote);
        if (company == 1 && product.sequence % 4 == 0)
          cost.row(product.sequence, company, 2, month, std::round(average * 1.05 * 100) / 100, nullptr);
      }
    }
  }
}

}  // namespace

void writePurchasesAndCosts(World& world) {
  PurchaseWriter(world).write();
  writeCosts(world);
}

}  // namespace erp::demo
