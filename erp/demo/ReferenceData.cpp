/*
 * Fills the SQLite demo database with the master data that the generator's other steps build on:
 * companies, currencies with daily quotes, customers, agents, products and small code tables.
 * Constant tables give the names and ranges, and writeReferenceData draws the variable part from
 * world.random. While it inserts rows it also records customers, agents, products and per-family
 * product indexes in World. The purchase and cost step reads world.products, so it has to run
 * after this one. The draws share one random stream, so adding, removing or reordering a draw
 * changes the values drawn after it.
 */
#include "demo/Bitmap.h"
#include "demo/Insert.h"
#include "demo/World.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace erp::demo {
namespace {

struct Company {
  int code;
  const char* name;
  const char* tradeName;
  const char* uf;
  // When false, the colours are not read and the company row gets an empty optional in place of a
  // bitmap.
  bool logo;
  std::uint8_t red, green, blue;
};

const Company kCompanyRows[] = {
    {1, "Nalvo Alimentos Ltda", "Nalvo Alimentos", "MS", true, 0x1F, 0x4E, 0x9A},
    {2, "Nalvo Frigorífico S.A.", "Nalvo Frigorífico", "SP", true, 0xB0, 0x20, 0x20},
    {3, "Nalvo Grãos Ltda", "Nalvo Grãos", "PR", false, 0, 0, 0},
    {4, "Nalvo Participações S.A.", "Nalvo Participações", "MT", true, 0x20, 0x80, 0x30},
};

struct CurrencyRow {
  int code;
  const char* symbol;
  const char* description;
  // Guaraníes for one unit of the currency; baseQuote returns it and the daily quotes start
  // drifting from it.
  double quote;
};

const CurrencyRow kCurrencies[] = {
    {kGuarani, "Gs", "Guaraní", 1},
    {kDolar, "US$", "Dólar Americano", 7300},
    {kReal, "R$", "Real", 1350},
    {kEuro, "€", "Euro", 7900},
};

// "EX" has to be among the states because customers abroad are stored with it as their uf.
const char* const kStates[][2] = {
    {"AC", "Acre"},
    {"AL", "Alagoas"},
    {"AM", "Amazonas"},
    {"AP", "Amapá"},
    {"BA", "Bahia"},
    {"CE", "Ceará"},
    {"DF", "Distrito Federal"},
    {"ES", "Espírito Santo"},
    {"EX", "Exterior"},
    {"GO", "Goiás"},
    {"MA", "Maranhão"},
    {"MG", "Minas Gerais"},
    {"MS", "Mato Grosso do Sul"},
    {"MT", "Mato Grosso"},
    {"PA", "Pará"},
    {"PB", "Paraíba"},
    {"PE", "Pernambuco"},
    {"PI", "Piauí"},
    {"PR", "Paraná"},
    {"RJ", "Rio de Janeiro"},
    {"RN", "Rio Grande do Norte"},
    {"RO", "Rondônia"},
    {"RR", "Roraima"},
    {"RS", "Rio Grande do Sul"},
    {"SC", "Santa Catarina"},
    {"SE", "Sergipe"},
    {"SP", "São Paulo"},
    {"TO", "Tocantins"},
};

// States customers are drawn from, most of them near the companies; a few customers are abroad.
const char* const kCustomerStates[] = {"MS", "MS", "MS", "SP", "SP", "PR", "PR",
                                       "MT", "GO", "MG", "RJ", "SC", "RS"};
constexpr int kExportCustomerPercent = 2;

const struct {
  // A double because one code, 5101.01, has decimals.
  double code;
  const char* name;
} kNatures[] = {
    {1201, "Devolução de venda de produção"},        {5101, "Venda de produção do estabelecimento"},
    {5101.01, "Venda de produção - entrega futura"}, {5102, "Venda de mercadoria adquirida"},
    {5152, "Transferência de mercadoria"},           {5910, "Remessa em bonificação, doação ou brinde"},
    {6101, "Venda de produção para outro estado"},   {7101, "Venda de produção para o exterior"},
};

const struct {
  int code;
  const char* description;
  const char* operation;
  int active;
  int complement;
} kCategories[] = {
    {kVenda, "VENDA", "V", 1, 0},
    {kVendaPrazo, "VENDA A PRAZO", "V", 1, 0},
    {kTransferencia, "TRANSFERÊNCIA ENTRE FILIAIS", "R", 1, 0},
    {kDevolucao, "DEVOLUÇÃO DE VENDA", "D", 1, 0},
    {kBonificacao, "BONIFICAÇÃO", "B", 1, 0},
    {kAmostra, "AMOSTRA GRÁTIS", "B", 1, 0},
    {kComplemento, "COMPLEMENTO DE PREÇO", "V", 1, 1},
    {kExportacao, "VENDA EXPORTAÇÃO (ANTIGA)", "V", 0, 0},
};

// Product families, one per product line: what they are called, how they are sold and what a
// kilogram costs the customer (guaraníes, before taxes). Units other than KG weigh a range of
// kilograms each (a sack of grain, a box of frozen goods, a pack of cheese).
struct Family {
  const char* line;
  const char* lineCode;
  // Looked up with an index modulo 4, so a family needs all four names; one left out would be a
  // null pointer.
  const char* names[4];
  const char* unit;
  // Not drawn for KG families, whose weight is fixed at 1.
  double minUnitWeight, maxUnitWeight;
  double minPricePerKg, maxPricePerKg;
};

const Family kFamilies[] = {
    {"Carnes Bovinas", "BOV", {"Picanha", "Alcatra", "Costela", "Contrafilé"}, "KG", 1, 1, 38000, 62000},
    {"Carnes Suínas", "SUI", {"Lombo", "Pernil", "Costelinha", "Bisteca"}, "KG", 1, 1, 26000, 40000},
    {"Aves", "AVE", {"Frango Inteiro", "Coxa", "Peito", "Asa"}, "CX", 10, 20, 15000, 25000},
    {"Embutidos", "EMB", {"Linguiça", "Salsicha", "Presunto", "Mortadela"}, "UN", 0.5, 5, 22000, 38000},
    {"Laticínios", "LAT", {"Queijo", "Manteiga", "Iogurte", "Requeijão"}, "UN", 0.2, 1, 30000, 52000},
    {"Grãos", "GRA", {"Soja", "Milho", "Trigo", "Arroz"}, "SC", 40, 60, 2600, 4200},
    {"Rações",
     "RAC",
     {"Ração Bovina", "Ração Suína", "Ração Aves", "Ração Equina"},
     "SC",
     25,
     40,
     3500,
     5500},
    {"Congelados", "CON", {"Hambúrguer", "Empanado", "Lasanha", "Pão de Queijo"}, "CX", 5, 12, 20000, 36000},
};
// Customers and products pick their family by code modulo this count, so adding a family reassigns
// nearly all of them.
constexpr int kFamilyCount = static_cast<int>(std::size(kFamilies));

// Average cost over the base price: with taxes, commission and discounts taking about a quarter of
// the price, 0.45 to 0.62 is 60 % to 85 % of the net price. Product 3 is sold at a loss.
constexpr double kMinCostRatio = 0.45, kMaxCostRatio = 0.62, kLossCostRatio = 0.85;
// With about three quarters of the price left as net, a cost of 0.85 is roughly 113 % of the net
// price.
constexpr int kLossProduct = 3;
// Product 11 comes only as free samples; product 12 is sold on long-standing contracts.
constexpr int kFreeProduct = 11, kContractProduct = 12;

// The free product is tested first because its number, 11, would otherwise fall through to
// kWeekly. By last digit, 7, 17, 27 are never bought and 4, 14, 24 rarely. PurchaseWriter picks
// the products for its notes by this value.
Supply supplyOf(int product) {
  if (product == kFreeProduct) return Supply::kFreeOfCharge;
  if (product % 10 == 7) return Supply::kNever;
  if (product % 10 == 4) return Supply::kRarely;
  return Supply::kWeekly;
}

// Builds a registration that is unique because it starts with the customer code: customer 5 gives
// "10000005/0001-15". The last part runs from 10 to 99, so it keeps two digits.
std::string customerCgc(int customer) {
  return std::to_string(10000000 + customer) + "/0001-" + std::to_string(customer % 90 + 10);
}

}  // namespace

// An unknown code yields 1, the same quote as the national currency, rather than an error.
double baseQuote(int currency) {
  for (const CurrencyRow& c : kCurrencies)
    if (c.code == currency) return c.quote;
  return 1;
}

// The master data grows with the number of invoice items, within limits: 100000 items give 1000
// customers, 20 agents and 500 products. The lower limits keep small runs usable; with at least 30
// products, the special products 3, 11 and 12 exist and each family has three or more.
void writeReferenceData(World& world, long long items) {
  sqlite3* db = world.db;
  Random& random = world.random;

  Insert(db, "INSERT INTO CONFIG_NALVO VALUES (1, ?, 5860, 'RUC')").row(static_cast<int>(kGuarani));

  Insert company(db, "INSERT INTO EMPRESA VALUES (?, ?, ?, ?, ?, ?)");
  Insert permitted(db, "INSERT INTO EMPRESAS_PERMITIDAS VALUES (?)");
  for (const Company& c : kCompanyRows) {
    std::optional<std::vector<std::uint8_t>> logo;
    if (c.logo) logo = logoBitmap(96, 48, c.red, c.green, c.blue);
    company.row(c.code, c.name, c.tradeName, "8000" + std::to_string(c.code) + "000-1", c.uf, logo);
    if (c.code != 4) permitted.row(c.code);
  }

  Insert currency(db, "INSERT INTO INDICE VALUES (?, ?, ?)");
  for (const CurrencyRow& c : kCurrencies) currency.row(c.code, c.symbol, c.description);
  // Working-day quotes: a weekend reads Friday's.
  Insert quote(db, "INSERT INTO COTACAO_INDICE VALUES (?, ?, ?)");
  for (const CurrencyRow& c : kCurrencies) {
    // The national currency is the unit the quotes are expressed in, so it gets no rows.
    if (c.code == kGuarani) continue;
    // Carried from one working day to the next, so the quotes form a random walk instead of
    // scattering around the base.
    double value = c.quote;
    // Starts 120 days ahead of the period, as the purchase invoices do, so those early entry dates
    // have quotes as well.
    for (int day = world.firstDay - 120; day <= world.lastDay; ++day) {
      // For example 01/01/2025 is day 45658, and 45663 % 7 is 2, a Wednesday.
      const int weekday = (day + 5) % 7;  // day 0 (30/12/1899) was a Saturday: 0 Monday .. 6 Sunday
      if (weekday >= 5) continue;
      // The factor averages slightly above 1, so quotes creep upwards. From 7300 the next dollar
      // quote lies between 7270.80 and about 7330.66.
      value = std::round(value * random.fraction(0.996, 1.0042) * 100) / 100;
      quote.row(c.code, static_cast<double>(day), value);
    }
  }

  Insert state(db, "INSERT INTO ESTADO VALUES (?, ?)");
  for (const auto& s : kStates) state.row(s[0], s[1]);
  Insert nature(db, "INSERT INTO NATUREZA_OPERACAO VALUES (?, ?)");
  for (const auto& n : kNatures) nature.row(n.code, n.name);

  Insert region(db, "INSERT INTO REGIAO_VENDA VALUES (?, ?)");
  const char* const regions[] = {"Centro-Oeste", "Sudeste", "Sul", "Nordeste", "Norte", "Exportação"};
  // Region 6, the last one, is the region given to customers abroad below.
  for (int i = 0; i < 6; ++i) region.row(i + 1, regions[i]);
  Insert customerType(db, "INSERT INTO TIPO_CLIENTE VALUES (?, ?, ?)");
  const char* const types[] = {"Atacado", "Varejo", "Supermercado", "Indústria", "Distribuidor"};
  for (int i = 0; i < 5; ++i) customerType.row(i + 1, (i + 1) * 10, types[i]);

  // Customers come in groups: a head office, then up to three branches sharing its registration;
  // some stand alone without a head-office registration at all.
  world.customers = static_cast<int>(std::clamp(items / 100, 20LL, 20000LL));
  Insert entity(db, "INSERT INTO ENTIDADE VALUES (?, ?)");
  Insert customer(db, "INSERT INTO CLIENTE VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
  // Registration of the latest head office; meaningful only while branchesLeft is above 0.
  std::string headCgc;
  int branchesLeft = 0;
  for (int code = 1; code <= world.customers; ++code) {
    const std::string cgc = customerCgc(code);
    std::optional<std::string> matriz;
    // Tested before the stand-alone rule, so a code such as 13 that falls inside a running group
    // becomes a branch and the group stays consecutive.
    if (branchesLeft > 0) {
      matriz = headCgc;
      --branchesLeft;
    } else if (code % 9 == 4) {
      // Codes 4, 13, 22 and so on, unless taken as a branch, have no head-office registration and
      // start no group.
      matriz = std::nullopt;
    } else {
      // A head office names itself as its own matriz. That is how the "(Filial)" test below tells
      // it from a branch, whose matriz differs from its cgc.
      headCgc = cgc;
      matriz = cgc;
      branchesLeft = static_cast<int>(random.between(0, 3));
    }
    const char* uf = random.percent(kExportCustomerPercent)
                         ? "EX"
                         : kCustomerStates[random.between(0, std::size(kCustomerStates) - 1)];
    // Appended in code order starting at 1, which keeps the state of customer c at index c - 1.
    world.customerStates.emplace_back(uf);
    // The family and the name both follow from the code: customer 9 takes family 1 and name 1,
    // giving "Pernil Comércio 9".
    const Family& trade = kFamilies[code % kFamilyCount];
    const std::string name = std::string(trade.names[code % 4]) + " Comércio " + std::to_string(code) +
                             (matriz && *matriz != cgc ? " (Filial)" : "");
    entity.row(1000 + code, name);
    // About one customer in twenty stays without a type, so the column holds nulls.
    std::optional<int> type;
    if (!random.percent(5)) type = static_cast<int>(random.between(1, 5));
    customer.row(code, name + " Ltda", "Cliente " + std::to_string(code), cgc, matriz, 1000 + code, uf,
                 std::string(uf) == "EX" ? 6 : static_cast<int>(random.between(1, 5)), type);
  }

  world.agents = static_cast<int>(std::clamp(items / 5000, 5LL, 200LL));
  Insert agent(db, "INSERT INTO REPRESENTANTE VALUES (?, ?, ?)");
  // Only the first eight entries of kCustomerStates are reached here, so agents sit in MS, SP, PR
  // or MT.
  for (int code = 1; code <= world.agents; ++code)
    agent.row(code, "Representante " + std::to_string(code) + " Ltda", kCustomerStates[code % 8]);

  Insert line(db, "INSERT INTO LINHA VALUES (?, ?, ?, ?)");
  for (int i = 0; i < kFamilyCount; ++i)
    line.row(i + 1, (i + 1) * 10, kFamilies[i].line, kFamilies[i].lineCode);

  // Codes are text 1..n, so "10" sorts before "9"; one product in twelve has no line. Families take
  // turns so each has its share of the products.
  const int productCount = static_cast<int>(std::clamp(items / 200, 30LL, 1500LL));
  // Sized before the loop, which indexes it by family.
  world.familyProducts.resize(kFamilyCount);
  Insert product(db, "INSERT INTO PRODUTO VALUES (?, ?, ?, ?, ?, ?, ?)");
  for (int i = 1; i <= productCount; ++i) {
    const int familyIndex = i % kFamilyCount;
    const Family& family = kFamilies[familyIndex];
    const bool kg = std::string(family.unit) == "KG";
    // Kept to three decimals, that is to the gram. KG products skip the draw and so take one
    // number less from the random stream.
    const double weight =
        kg ? 1 : std::round(random.fraction(family.minUnitWeight, family.maxUnitWeight) * 1000) / 1000;
    // Price of a whole sales unit in whole guaraníes: a 50 kg sack at 3000 per kilogram costs
    // 150000.
    const double price = std::round(random.fraction(family.minPricePerKg, family.maxPricePerKg) * weight);
    const double costRatio =
        i == kLossProduct ? kLossCostRatio : random.fraction(kMinCostRatio, kMaxCostRatio);
    std::optional<int> lineSequence;
    // Products 5, 17, 29 and so on keep a null line. The others point to their family's row in
    // LINHA, which was numbered familyIndex + 1 above.
    if (i % 12 != 5) lineSequence = familyIndex + 1;
    const std::string code = std::to_string(i);
    // Dividing by the family count before taking modulo 4 lets names vary inside a family:
    // products 1, 9, 17 and 25 become Lombo, Pernil, Costelinha and Bisteca. The last column, 5000
    // + i, is the number the purchase items compute as 5000 + (sequence - 100), so both formulas
    // have to change together.
    product.row(100 + i, code, std::string(family.names[(i / kFamilyCount) % 4]) + " " + code, lineSequence,
                family.unit, weight, 5000 + i);
    // Must come before the push_back below: the current size is the index this product is about to
    // get.
    world.familyProducts[familyIndex].push_back(world.products.size());
    // The unit pointer is stored as it is; it refers to a string literal in kFamilies and stays
    // valid for the whole run.
    world.products.push_back(Product{100 + i, code, familyIndex, family.unit, weight, price, costRatio,
                                     supplyOf(i), i == kContractProduct});
  }

  Insert category(db, "INSERT INTO CATEGORIA_PEDIDO VALUES (?, ?, ?, ?, ?)");
  for (const auto& c : kCategories) category.row(c.code, c.description, c.operation, c.active, c.complement);
  Insert priceTable(db, "INSERT INTO TABELA_PRECO VALUES (?, ?, ?, ?)");
  // Table 3 carries the cancelled flag; the visible number is 100 above the key.
  for (int i = 1; i <= kPriceTables; ++i)
    priceTable.row(i, 100 + i, "Tabela " + std::to_string(100 + i), i == 3 ? 1 : 0);
  Insert motive(db, "INSERT INTO MOTIVO_DEVOLUCAO_VENDA VALUES (?, ?, ?)");
  motive.row(static_cast<int>(kAvaria), "AVARIA NO TRANSPORTE", 0);
  motive.row(static_cast<int>(kQuebraPeso), "QUEBRA DE PESO", 1);
  motive.row(static_cast<int>(kPreco), "PREÇO DIVERGENTE", 0);
  motive.row(static_cast<int>(kVencido), "PRODUTO VENCIDO", 0);

  Insert warehouse(db, "INSERT INTO ALMOXARIFADO VALUES (?, ?, ?, ?)");
  const char* const warehouses[] = {"Depósito Central", "Câmara Fria", "Expedição", "Depósito Antigo",
                                    "Filial São Paulo"};
  // Warehouse 5 belongs to company 2 and the others to company 1; warehouse 4 is written as
  // inactive. The name array needs at least kWarehouses entries.
  for (int i = 1; i <= kWarehouses; ++i) warehouse.row(i, warehouses[i - 1], i == 5 ? 2 : 1, i == 4 ? 0 : 1);
  Insert entryCategory(db, "INSERT INTO CATEGORIA_NOTA_ENTRADA VALUES (?, ?)");
  entryCategory.row(1, "COMPRA DE MATÉRIA-PRIMA");
  entryCategory.row(2, "COMPRA PARA REVENDA");
  entryCategory.row(kDevolucaoEntrada, "DEVOLUÇÃO DE VENDA");
}

}  // namespace erp::demo
