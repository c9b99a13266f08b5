#pragma once

#include "demo/Random.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace erp::demo {

// How a product comes in from suppliers, which decides the purchase cost the customer edition finds.
enum class Supply {
  kWeekly,       // bought most weeks
  kRarely,       // one delivery every ten weeks: a month's purchase cost often looks 30 to 90 days back
  kNever,        // never bought: no purchase cost
  kFreeOfCharge  // comes only as supplier samples worth nothing: its purchase cost is 0
};

struct Product {
  long long sequence;
  std::string code;
  int family;  // index into the product families; invoices sell one family each
  const char* unit;
  double unitWeight;  // kilograms per unit (1 for KG products)
  double basePrice;   // national currency per base unit (kilogram or unit), before taxes
  double costRatio;   // average cost over the base price
  Supply supply;
  bool soldOnContract;  // billed only against long-standing orders (issued 91 to 150 days before)
};

// Freight per kilogram as a share of a family's price per kilogram: a few percent of the value.
constexpr double kFreightShare = 0.025;

// Currency codes; 1 is the national currency (guarani: whole amounts, country 5860).
enum Currency : int { kGuarani = 1, kDolar = 2, kReal = 3, kEuro = 4 };

// What the generator's steps share: the random stream, the period and the master data sizes.
struct World {
  sqlite3* db;
  Random random;
  int firstDay;  // day numbers of 01/01/2025 and 31/12/2026
  int lastDay;
  int customers = 0;
  int agents = 0;
  std::vector<std::string> customerStates{};  // the state of customer code c at c - 1; "EX" abroad
  std::vector<Product> products{};
  std::vector<std::vector<std::size_t>> familyProducts{};  // indexes into products, per family
};

constexpr int kCompanies = 4;    // company 4 is not among the permitted ones
constexpr int kPriceTables = 5;  // table 3 is cancelled
constexpr int kWarehouses = 5;   // warehouse 4 is inactive

// National currency units per unit of a currency, before the daily drift.
double baseQuote(int currency);

// Category codes of CATEGORIA_PEDIDO written by the master data.
enum Category : int {
  kVenda = 1,
  kVendaPrazo = 2,
  kTransferencia = 3,
  kDevolucao = 4,
  kBonificacao = 5,
  kAmostra = 6,
  kComplemento = 7,
  kExportacao = 8
};

// Return motives; kQuebraPeso is a weight break.
enum Motive : int { kAvaria = 1, kQuebraPeso = 2, kPreco = 3, kVencido = 4 };
// The entry category under which returned goods come back in.
constexpr long long kDevolucaoEntrada = 3;

void writeReferenceData(World& world, long long items);
void writePurchasesAndCosts(World& world);

}  // namespace erp::demo
