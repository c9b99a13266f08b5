// Usage: statements_year_bench [items] [database file or PostgreSQL URL] [tool] [limit seconds per run]
// Runs every statement type of both statements through `demonstrativo render --timings`, as a user
// runs them (company 1, warehouse 1), for December 2026 and for the year 2026 over a demo database of
// `items` invoice items (default 1,000,000, seed 11). The database is written once by `demonstrativo
// demo-db` and kept by size and seed (by default in the build folder), so later runs reuse it. Each run
// prints its wall and processor time, the tool's peak memory, the pages of its PDF, the tool's split
// into queries, generation and PDF, its ratio to the floor (the period's rows of the billing view read
// with a plain aggregate) and whether it meets the goal: a year within 8x the floor (3x for the
// synthetic and summary types), a month within 2 s, and at most 300 MB at any time. Given a
// PostgreSQL URL (postgresql://...), the same runs go to that server database, written by demo-db
// the first time (an ERP schema already there is reused). On a server the work is the backend's, not
// the tool's: when the server runs on this machine (its data directory readable here), each run also
// shows the processor time of the server's sessions (taken from the postmaster's reaped children,
// so background processes that keep running are not counted) and the peak memory of the session's
// backend (VmHWM, which includes the shared buffers it touched). With a limit, a run still going after
// that many seconds is interrupted (as Ctrl+C does) and shown as stopped.
#include "routines/ErpExtension.h"

#include <libpq-fe.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

constexpr std::uint64_t kSeed = 11;
constexpr double kMonthGoalSeconds = 2;
constexpr double kYearGoalRatio = 8;
constexpr double kSummaryGoalRatio = 3;
constexpr long kMemoryGoalMb = 300;

struct StatementType {
  const char* report;  // --report
  const char* type;    // --type
  bool byDate;         // --agrupar-data
  bool summary;        // held to the tighter ratio
};

// Every type of both statements and the customer edition's analytic and per-product ones; the analytic
// sales statement as its heaviest form, grouped by date.
const StatementType kTypes[] = {
    {"novo", "analitico", true, false},        {"novo", "sintetico", false, true},
    {"novo", "cliente", false, false},         {"faturamento", "analitico", false, false},
    {"faturamento", "sintetico", false, true}, {"faturamento", "cliente", false, false},
    {"faturamento", "resumo", false, true},    {"tessal", "analitico", false, false},
    {"tessal", "sintetico", false, true},
};

struct Period {
  const char* name;
  const char* first;  // as --de and --ate take them
  const char* last;
  std::chrono::year_month_day firstDay, lastDay;
  bool month;
};

const Period kPeriods[] = {
    {"Dec 2026", "01/12/2026", "31/12/2026", year(2026) / month(12) / day(1),
     year(2026) / month(12) / day(31), true},
    {"2026", "01/01/2026", "31/12/2026", year(2026) / month(1) / day(1), year(2026) / month(12) / day(31),
     false},
};

// The ERP's day numbers: days since 30/12/1899.
double dayNumber(std::chrono::year_month_day date) {
  constexpr int kEpochOffset = 25569;  // 01/01/1970 as a day number
  return static_cast<double>(std::chrono::sys_days(date).time_since_epoch().count() + kEpochOffset);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Child {
  int exitCode = -1;
  double wallSeconds = 0;
  double cpuSeconds = 0;
  long peakRssKb = 0;
  bool stopped = false;  // interrupted at the time limit
  std::string output;    // its stdout and stderr together
};

// The fields of /proc/PID/stat after the command name (the first is the state, field 3).
std::vector<std::string> procStat(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  // One line, read through getline: a process that ends while it is read reads as none, where a
  // stream buffer iterator would throw.
  std::string text;
  std::getline(in, text);
  std::vector<std::string> fields;
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return fields;
  std::size_t at = close + 2;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    fields.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return fields;
}

// A PostgreSQL server on this machine, watched from outside: its postmaster accumulates the processor
// time of every session that has ended, and each session is one of its child processes.
class ServerWatch {
 public:
  explicit ServerWatch(pid_t postmaster) : postmaster_(postmaster) {}

  // The postmaster's own processor time and that of its reaped children, in seconds.
  double reapedCpuSeconds() const {
    const std::vector<std::string> fields = procStat(postmaster_);
    if (fields.size() < 15) return 0;
    // utime, stime, cutime, cstime: fields 14 to 17 of the stat line.
    const double ticks =
        std::stod(fields[11]) + std::stod(fields[12]) + std::stod(fields[13]) + std::stod(fields[14]);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
  }

  std::set<pid_t> children() const {
    std::set<pid_t> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      const pid_t pid = static_cast<pid_t>(std::stol(name));
      const std::vector<std::string> fields = procStat(pid);
      if (fields.size() > 1 && std::stol(fields[1]) == postmaster_) found.insert(pid);
    }
    return found;
  }

  // The largest peak memory of the children not in `before` (the sessions started since), in kB.
  long newSessionsPeakKb(const std::set<pid_t>& before) const {
    long peak = 0;
    for (const pid_t pid : children()) {
      if (before.count(pid)) continue;
      std::ifstream in("/proc/" + std::to_string(pid) + "/status");
      std::string line;
      while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0) peak = std::max(peak, std::atol(line.c_str() + 6));
      }
    }
    return peak;
  }

  // Waits (at most a few seconds) until the sessions started since `before` have ended and been reaped.
  void awaitSessionsEnded(const std::set<pid_t>& before) const {
    for (int i = 0; i < 100; ++i) {
      const std::set<pid_t> now = children();
      if (std::includes(before.begin(), before.end(), now.begin(), now.end())) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

 private:
  pid_t postmaster_;
};

struct ServerUse {
  double cpuSeconds = 0;
  long peakRssKb = 0;
};

// Runs `args` (args[0] the program) with its output in `log`, waiting for it; its own resource usage,
// not that of earlier children. `whileRunning` is called every 100 ms until it ends (the end itself is
// seen within 5 ms); past `limitSeconds` (when given) it is interrupted as Ctrl+C does, and `stopped`
// tells so.
Child run(const std::vector<std::string>& args, const fs::path& log, double limitSeconds = 0,
          const std::function<void()>& whileRunning = {}) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (pid == 0) {
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, STDOUT_FILENO);
      dup2(fd, STDERR_FILENO);
      close(fd);
    }
    execv(argv[0], argv.data());
    std::fprintf(stderr, "cannot run %s: %s\n", argv[0], std::strerror(errno));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  Child child;
  auto lastCall = start;
  for (;;) {
    const pid_t ended = wait4(pid, &status, WNOHANG, &usage);
    if (ended == pid) break;
    if (ended < 0 && errno != EINTR) throw std::runtime_error(std::string("wait4: ") + std::strerror(errno));
    if (ended == 0) {
      if (whileRunning && secondsSince(lastCall) >= 0.1) {
        whileRunning();
        lastCall = std::chrono::steady_clock::now();
      }
      if (limitSeconds > 0 && !child.stopped && secondsSince(start) > limitSeconds) {
        kill(pid, SIGINT);
        child.stopped = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  child.wallSeconds = secondsSince(start);
  child.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  child.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  child.peakRssKb = usage.ru_maxrss;
  std::ifstream in(log, std::ios::binary);
  child.output.assign(std::istreambuf_iterator<char>(in), {});
  return child;
}

std::string lastLine(const std::string& text) {
  std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
  return trimmed.substr(trimmed.find_last_of('\n') + 1);
}

// The database of `items` items from the fixed seed, written once by the tool (which writes it whole
// or not at all, so an interrupted run leaves nothing half-made to reuse).
bool isServer(const fs::path& database) { return database.string().rfind("postgresql://", 0) == 0; }

bool hasErpSchema(const std::string& url) {
  PGconn* conn = PQconnectdb(url.c_str());
  PGresult* result = PQexec(conn, "SELECT 1 FROM pg_namespace WHERE nspname = 'nalvo'");
  const bool found = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1;
  PQclear(result);
  PQfinish(conn);
  return found;
}

// The postmaster of a server running on this machine, from its data directory's postmaster.pid;
// nothing when the server is elsewhere or its files cannot be read.
std::optional<ServerWatch> watchServer(const std::string& url) {
  PGconn* conn = PQconnectdb(url.c_str());
  PGresult* result = PQexec(conn, "SELECT current_setting('data_directory')");
  std::string folder;
  if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1) folder = PQgetvalue(result, 0, 0);
  PQclear(result);
  PQfinish(conn);
  if (folder.empty()) return std::nullopt;
  std::ifstream in(fs::path(folder) / "postmaster.pid");
  long pid = 0;
  if (!(in >> pid) || pid <= 0 || procStat(static_cast<pid_t>(pid)).empty()) return std::nullopt;
  return ServerWatch(static_cast<pid_t>(pid));
}

void ensureDatabase(const std::string& tool, const fs::path& path, long long items) {
  if (isServer(path) ? hasErpSchema(path.string()) : fs::exists(path)) {
    std::printf("database: %s (reused)\n", path.c_str());
    return;
  }
  std::fprintf(stderr, "writing the demo database of %lld items...\n", items);
  const fs::path log = fs::temp_directory_path() / ("statements_year_bench.demo." + std::to_string(getpid()));
  const Child child = run({tool, "demo-db", "--out", path.string(), "--items", std::to_string(items),
                           "--seed", std::to_string(kSeed)},
                          log);
  fs::remove(log);
  if (child.exitCode != 0) throw std::runtime_error("demo-db: " + lastLine(child.output));
  std::printf("database: %s written in %.1f s\n", path.c_str(), child.wallSeconds);
}

struct Floor {
  long long rows = 0;
  double seconds = 0;
};

// The same read on the server.
Floor measureServerFloor(const std::string& url, const Period& period) {
  PGconn* conn = PQconnectdb(url.c_str());
  const auto isoDay = [](const std::string& day) {
    return day.substr(6) + "-" + day.substr(3, 2) + "-" + day.substr(0, 2);
  };
  const std::string first = isoDay(period.first), last = isoDay(period.last);
  const char* values[] = {first.c_str(), last.c_str()};
  Floor floor{0, 1e300};
  std::string error = PQstatus(conn) == CONNECTION_OK ? "" : PQerrorMessage(conn);
  for (int i = 0; i < 3 && error.empty(); ++i) {
    const auto start = std::chrono::steady_clock::now();
    PGresult* result =
        PQexecParams(conn,
                     "SELECT COUNT(*), SUM(VALOR_PRODUTO_ITEM) FROM NALVO_VEN.V_RELACAO_FATURAMENTO"
                     " WHERE CODIGO_EMPRESA = 1 AND DATA_FATURAMENTO >= $1::date"
                     " AND DATA_FATURAMENTO < $2::date + 1",
                     2, nullptr, values, nullptr, nullptr, 0);
    if (PQresultStatus(result) == PGRES_TUPLES_OK) {
      floor.rows = std::atoll(PQgetvalue(result, 0, 0));
      floor.seconds = std::min(floor.seconds, secondsSince(start));
    } else {
      error = PQerrorMessage(conn);
    }
    PQclear(result);
  }
  PQfinish(conn);
  if (!error.empty()) throw std::runtime_error("floor: " + error);
  return floor;
}

// The best of three plain reads of the period's billing-view rows of company 1.
Floor measureFloor(const fs::path& path, const Period& period) {
  if (isServer(path)) return measureServerFloor(path.string(), period);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
      sqlite3_erp_init(db, nullptr, nullptr) != SQLITE_OK) {
    const std::string error = sqlite3_errmsg(db);
    sqlite3_close(db);
    throw std::runtime_error("floor: " + error);
  }
  sqlite3_stmt* stmt = nullptr;
  const char* const sql =
      "SELECT COUNT(*), SUM(VALOR_PRODUTO_ITEM) FROM V_RELACAO_FATURAMENTO"
      " WHERE CODIGO_EMPRESA = 1 AND DATA_FATURAMENTO >= ?1 AND DATA_FATURAMENTO < ?2";
  Floor floor{0, 1e300};
  std::string error;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
    sqlite3_bind_double(stmt, 1, dayNumber(period.firstDay));
    sqlite3_bind_double(stmt, 2, dayNumber(period.lastDay) + 1);
    for (int i = 0; i < 3 && error.empty(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      if (sqlite3_step(stmt) == SQLITE_ROW) {
        floor.rows = sqlite3_column_int64(stmt, 0);
        floor.seconds = std::min(floor.seconds, secondsSince(start));
      } else {
        error = sqlite3_errmsg(db);
      }
      sqlite3_reset(stmt);
    }
  } else {
    error = sqlite3_errmsg(db);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  if (!error.empty()) throw std::runtime_error("floor: " + error);
  return floor;
}

// The page count the PDF's page tree declares.
long pdfPages(const fs::path& pdf) {
  std::ifstream in(pdf, std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  const std::string key = "/Type/Pages/Count ";
  const std::size_t at = text.find(key);
  return at == std::string::npos ? -1 : std::atol(text.c_str() + at + key.size());
}

// The tool's "timings: queries Q ms, generation G ms, pdf P ms" line as "Q / G / P" seconds, with the
// purchase-cost step's "(costs C)" when the tool tells it.
std::string timingSplit(const std::string& output) {
  const std::size_t at = output.find("timings: ");
  long long queries = 0, generation = 0, pdf = 0;
  if (at == std::string::npos ||
      std::sscanf(output.c_str() + at, "timings: queries %lld ms, generation %lld ms, pdf %lld ms", &queries,
                  &generation, &pdf) != 3)
    return "-";
  char text[96];
  std::snprintf(text, sizeof text, "%.1f / %.1f / %.1f", queries / 1e3, generation / 1e3, pdf / 1e3);
  // The customer edition's purchase-cost step, part of its queries.
  long long costs = 0;
  const std::size_t costAt = output.find("(purchase costs ", at);
  if (costAt != std::string::npos &&
      std::sscanf(output.c_str() + costAt, "(purchase costs %lld", &costs) == 1)
    std::snprintf(text + std::strlen(text), sizeof text - std::strlen(text), " (costs %.1f)", costs / 1e3);
  return text;
}

std::string goalCheck(const StatementType& type, const Period& period, double seconds, double ratio,
                      long peakRssKb) {
  std::string missed;
  if (period.month ? seconds > kMonthGoalSeconds
                   : ratio > (type.summary ? kSummaryGoalRatio : kYearGoalRatio))
    missed = "time";
  if (peakRssKb / 1024 > kMemoryGoalMb) missed += missed.empty() ? "memory" : "+memory";
  return missed.empty() ? "ok" : "over: " + missed;
}

std::string typeName(const StatementType& type) {
  return std::string(type.report) + " " + type.type + (type.byDate ? " by date" : "");
}

}  // namespace

int main(int argc, char** argv) {
  const long long items = argc > 1 ? std::atoll(argv[1]) : 1000000;
  const fs::path database =
      argc > 2 ? fs::path(argv[2])
               : fs::path(DM_BENCH_DATA_DIR) /
                     ("demo_" + std::to_string(items) + "_seed" + std::to_string(kSeed) + ".db");
  const std::string tool = argc > 3 && *argv[3] ? argv[3] : DM_BENCH_TOOL;
  const double limitSeconds = argc > 4 ? std::atof(argv[4]) : 0;
  if (items <= 0 || limitSeconds < 0) {
    std::fprintf(stderr,
                 "usage: statements_year_bench [items] [database file or PostgreSQL URL] [tool] "
                 "[limit seconds per run]\n");
    return 2;
  }
  try {
    ensureDatabase(tool, database, items);
    const std::optional<ServerWatch> server =
        isServer(database) ? watchServer(database.string()) : std::nullopt;
    const fs::path scratch =
        fs::temp_directory_path() / ("statements_year_bench." + std::to_string(getpid()));
    fs::create_directories(scratch);
    std::printf("%-28s %-8s %6s %8s %8s %8s %9s %7s %-20s %8s  %s\n", "statement", "period", "pages",
                "wall s", "CPU s", "RSS MB", "srv CPU s", "srv MB", "queries/gen/pdf s", "x floor", "goal");
    for (const Period& period : kPeriods) {
      const Floor floor = measureFloor(database, period);
      std::printf("%-28s %-8s %6s %8.2f %8s %8s %9s %7s %-20s %8s  (%lld rows)\n", "floor: plain read",
                  period.name, "-", floor.seconds, "-", "-", "-", "-", "-", "1.0", floor.rows);
      std::fflush(stdout);
      for (const StatementType& type : kTypes) {
        const fs::path pdf = scratch / "statement.pdf";
        std::vector<std::string> args{
            tool,         "render",     "--db",    database.string(), "--report", type.report,      "--out",
            pdf.string(), "--type",     type.type, "--empresa",       "1",        "--almoxarifado", "1",
            "--de",       period.first, "--ate",   period.last,       "--timings"};
        if (type.byDate) args.emplace_back("--agrupar-data");
        fs::remove(pdf);
        const std::set<pid_t> sessionsBefore = server ? server->children() : std::set<pid_t>();
        const double serverCpuBefore = server ? server->reapedCpuSeconds() : 0;
        ServerUse serverUse;
        const Child child = run(args, scratch / "render.log", limitSeconds, [&] {
          if (server)
            serverUse.peakRssKb = std::max(serverUse.peakRssKb, server->newSessionsPeakKb(sessionsBefore));
        });
        if (server) {
          server->awaitSessionsEnded(sessionsBefore);
          serverUse.cpuSeconds = server->reapedCpuSeconds() - serverCpuBefore;
        }
        char serverCpu[32] = "-", serverMb[32] = "-";
        if (server) {
          std::snprintf(serverCpu, sizeof serverCpu, "%.2f", serverUse.cpuSeconds);
          std::snprintf(serverMb, sizeof serverMb, "%ld", serverUse.peakRssKb / 1024);
        }
        const double ratio = child.wallSeconds / floor.seconds;
        if (child.stopped) {
          std::printf("%-28s %-8s %6s %8.2f %8.2f %8ld %9s %7s stopped at the limit of %.0f s\n",
                      typeName(type).c_str(), period.name, "-", child.wallSeconds, child.cpuSeconds,
                      child.peakRssKb / 1024, serverCpu, serverMb, limitSeconds);
        } else if (child.exitCode != 0) {
          std::printf("%-28s %-8s failed (exit %d): %s\n", typeName(type).c_str(), period.name,
                      child.exitCode, lastLine(child.output).c_str());
        } else {
          std::printf("%-28s %-8s %6ld %8.2f %8.2f %8ld %9s %7s %-20s %8.1f  %s\n", typeName(type).c_str(),
                      period.name, pdfPages(pdf), child.wallSeconds, child.cpuSeconds, child.peakRssKb / 1024,
                      serverCpu, serverMb, timingSplit(child.output).c_str(), ratio,
                      goalCheck(type, period, child.wallSeconds, ratio, child.peakRssKb).c_str());
        }
        std::fflush(stdout);
      }
    }
    fs::remove_all(scratch);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "statements_year_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
