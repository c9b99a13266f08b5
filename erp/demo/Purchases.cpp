#include "demo/Insert.h"
#include "demo/World.h"
#include "routines/NlsText.h"

#include <cmath>

namespace erp::demo {
namespace {

// Purchase invoices: every week each company buys a handful of products. Products marked as not
// purchased never appear, so their purchase cost stays unknown.
void writePurchases(World& world) {
  Random& random = world.random;
  Insert note(world.db, "INSERT INTO NOTA_ENTRADA VALUES (?, ?, ?, ?, ?, ?)");
  Insert item(world.db, "INSERT INTO ITEM_ENTRADA VALUES (?, ?, ?, ?, ?, ?)");
  const long long notesPerWeek = 1 + static_cast<long long>(world.products.size()) / 100;
  long long noteSequence = 0, itemSequence = 0;
  for (int company = 1; company <= kCompanies; ++company) {
    for (int week = world.firstDay - 120; week <= world.lastDay; week += 7) {
      for (long long n = 0; n < notesPerWeek; ++n) {
        ++noteSequence;
        const int roll = static_cast<int>(random.between(0, 99));
        const char* status = roll < 90 ? "F" : roll < 97 ? "A" : "C";
        note.row(noteSequence, company, 20000 + noteSequence,
                 static_cast<double>(week + random.between(0, 6)), status,
                 static_cast<int>(random.between(1, 3)));
        for (long long k = random.between(2, 6); k > 0; --k) {
          const Product& product = world.products[random.between(0, world.products.size() - 1)];
          if (!product.purchased) continue;
          const double quantity = random.percent(2) ? 0 : static_cast<double>(random.between(10, 2000));
          const double unitCost =
              std::round(product.basePrice * product.costRatio * random.fraction(0.9, 1.0));
          item.row(++itemSequence, noteSequence, 5000 + (product.sequence - 100), quantity, unitCost,
                   quantity * unitCost);
        }
      }
    }
  }
}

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
  writePurchases(world);
  writeCosts(world);
}

}  // namespace erp::demo
