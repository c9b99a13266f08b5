/* Drives libdemonstrativo.so over a PostgreSQL session, as a host that is not C++ does: the host's
 * own PGconn handed over through DBSync. Arguments: the URL of an ERP database on the server, and
 * the URL of a database without the ERP schema; with a third, host-closes-first, only that order
 * runs, in this process (for valgrind). */
#include "HostExports.h"
#include "demonstrativo/host.h"

#include <dlfcn.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>

/* Counts in the parent process only: a forked child has its own copy, so children report through
   their exit status instead. */
static int failures = 0;

/* Carries on after a failure, so that one run lists them all. The helpers below exit with 2
   instead when the setup itself breaks. */
static void check(int ok, const char* what) {
  if (!ok) {
    ++failures;
    fprintf(stderr, "FAILED: %s\n", what);
  }
}

static PGconn* connect(const char* url) {
  PGconn* conn = PQconnectdb(url);
  if (PQstatus(conn) != CONNECTION_OK) {
    fprintf(stderr, "%s: %s\n", url, PQerrorMessage(conn));
    exit(2);
  }
  return conn;
}

static void exec(PGconn* conn, const char* sql) {
  PGresult* result = PQexec(conn, sql);
  if (PQresultStatus(result) != PGRES_COMMAND_OK && PQresultStatus(result) != PGRES_TUPLES_OK) {
    fprintf(stderr, "%s: %s\n", sql, PQerrorMessage(conn));
    exit(2);
  }
  PQclear(result);
}

/* Returns -1 when the query fails or does not give exactly one row, which no count expected here
   can equal. */
static int count(PGconn* conn, const char* sql) {
  PGresult* result = PQexec(conn, sql);
  const int n = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1
                    ? atoi(PQgetvalue(result, 0, 0))
                    : -1;
  PQclear(result);
  return n;
}

/* Set by main before it forks, so children inherit it; hostClosesFirst gets no URL through its
   argument. */
static const char* erpUrl;

/* Handles that are no live PGconn, each made in the child that hands it over. */
static intptr_t lowHandle(void) { return 1; }
static intptr_t misalignedHandle(void) {
  static intptr_t block[256];
  /* The cast comes before the addition, so this is one byte past an aligned address, not one
     element. The memory can be read, and only the alignment is wrong. */
  return (intptr_t)block + 1;
}
static intptr_t unreadableHandle(void) {
  /* The page is mapped and aligned, but reading it raises a signal. A module that simply looked
     inside would crash the child, which counts as a failure. */
  return (intptr_t)mmap(NULL, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
}
/* Aligned and readable, so it gets past the checks on the address and has to be refused for what
   it holds. */
static intptr_t zeroedHandle(void) { return (intptr_t)calloc(1, 4096); }
static intptr_t sqliteHandle(void) {
  sqlite3* db = NULL;
  sqlite3_open(":memory:", &db);
  return (intptr_t)db;
}
/* libpq returns an object even when connecting fails, so the handle is a real PGconn whose status
   is bad. */
static intptr_t failedConnection(void) { return (intptr_t)PQconnectdb("postgresql:///erp?host=/nowhere"); }

struct RefusedHandle {
  const char* what;
  intptr_t (*make)(void);
  /* Part of the error text expected: one wording for addresses that cannot be a handle, another
     for readable memory that is no open connection. */
  const char* says;
};

static const struct RefusedHandle refusedHandles[] = {
    {"handle 1", lowHandle, "is not a database handle"},
    {"a misaligned handle", misalignedHandle, "is not a database handle"},
    {"an unreadable page", unreadableHandle, "is not a database handle"},
    {"a block of zeros", zeroedHandle, "not an open PostgreSQL connection"},
    {"a sqlite3*", sqliteHandle, "not an open PostgreSQL connection"},
    {"a PGconn that failed to connect", failedConnection, "not an open PostgreSQL connection"},
};

/* DBSync refuses the handle, saying why, and no window opens on it. */
static int refusesHandle(const void* row) {
  const struct RefusedHandle* handle = (const struct RefusedHandle*)row;
  struct Module m = load();
  int failed = 0;
  m.dbSync(0, handle->make(), DM_HANDLE_PGCONN);
  /* Read before the next export is called, because that call sets an error of its own. */
  failed += wrong(mentions(m.lastError(), handle->says), handle->says);
  m.novo(0, 0);
  failed += wrong(mentions(m.lastError(), "DBSync failed"), "no window without a session");
  m.libExit();
  dlclose(m.library);
  return failed;
}

/* The host closes its connection before LibExit and may open another, which can get the closed
 * one's socket number: the module notices without reading the freed PGconn. */
static int hostClosesFirst(const void* unused) {
  (void)unused;
  struct Module m = load();
  PGconn* conn = connect(erpUrl);
  m.dbSync(0, (intptr_t)conn, DM_HANDLE_PGCONN);
  int failed = wrong(m.lastError() == NULL, "DBSync succeeds");
  PQfinish(conn);
  /* POSIX hands out the lowest free descriptor, so this connection is likely to get the number
     just released. A test of the socket number alone would then take the old connection for open. */
  PGconn* next = connect(erpUrl);
  m.novo(0, 0);
  failed += wrong(mentions(m.lastError(), "closed its database connection"),
                  "an entry after PQfinish is refused, saying why");
  m.libExit();
  /* Null here also means that LibExit cleared the error left by the refused entry. */
  failed += wrong(m.lastError() == NULL, "LibExit leaves the closed connection alone");
  dlclose(m.library);
  /* Would fail if the module had closed the reused socket number while letting go of the old
     session. */
  failed += wrong(count(next, "SELECT 1") == 1, "the host's new connection works");
  PQfinish(next);
  return failed;
}

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) return 2;
  erpUrl = argv[1];
  /* Exits with 0 only when the name matches and no check failed. Nothing is forked, so valgrind
     watches the module in this very process. */
  if (argc == 4) return strcmp(argv[3], "host-closes-first") == 0 && hostClosesFirst(NULL) == 0 ? 0 : 1;
  /* The children run before this process opens a connection or loads the module, so they share no
     server socket with it and each loads the module afresh. */
  for (size_t i = 0; i < sizeof refusedHandles / sizeof refusedHandles[0]; ++i)
    check(passesInChild(refusedHandles[i].what, refusesHandle, &refusedHandles[i]), refusedHandles[i].what);
  check(passesInChild("the host closes its connection before LibExit", hostClosesFirst, NULL),
        "the host closes its connection before LibExit");

  PGconn* erp = connect(argv[1]);
  PGconn* other = connect(argv[2]);
  /* The host's log-in: its session parameters for the module. */
  exec(erp,
       "INSERT INTO nalvo.nalvo_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 1),"
       " ('*BDE*DEFAULT COMPANY', '2', 2), ('OTHER*BDE*', 'kept', 3)");

  void* library = dlopen(DM_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  if (library == NULL) {
    fprintf(stderr, "dlopen: %s\n", dlerror());
    return 2;
  }
  DBSyncFn dbSync = (DBSyncFn)symbol(library, "DBSync");
  EntryFn novo = (EntryFn)symbol(library, "Ex_F_RDemonstrativoResultadoVendaNovo");
  EntryFn faturamento = (EntryFn)symbol(library, "Ex_F_RDemonstrativoResultadoVendaFaturamento");
  VoidFn libExit = (VoidFn)symbol(library, "LibExit");
  TextFn lastError = (TextFn)symbol(library, "DmLastError");
  IntFn language = (IntFn)symbol(library, "DmActiveLanguage");
  TextFn parameters = (TextFn)symbol(library, "DmSessionParameters");

  /* A refused database must leave the loaded module usable: the same copy is given the ERP
     connection next. */
  dbSync(0, (intptr_t)other, DM_HANDLE_PGCONN);
  check(mentions(lastError(), "orafce"), "DBSync refuses a database without the ERP, saying why");
  novo(0, 0);
  check(mentions(lastError(), "DBSync failed"), "no window without a session");

  dbSync(0, (intptr_t)erp, DM_HANDLE_PGCONN);
  check(lastError() == NULL, "DBSync takes the host's PGconn");
  check(language() == 3, "the host's language is active");
  /* The parameter is listed without its *BDE* prefix. */
  check(mentions(parameters(), "DEFAULT COMPANY=2"), "the host's parameters are the connection's");
  /* The pattern matches names that begin with *BDE*, since an asterisk is an ordinary character in
     LIKE. Two of the three rows inserted go, and OTHER*BDE*, which has it further on, is the one
     left. */
  check(count(erp, "SELECT count(*) FROM nalvo.nalvo_session WHERE name LIKE '*BDE*%'") == 0,
        "*BDE* rows consumed");
  check(count(erp, "SELECT count(*) FROM nalvo.nalvo_session") == 1, "other rows kept");
  novo(0, 0);
  check(lastError() == NULL, "the sales result statement opens over the server");
  faturamento(0, 0);
  check(lastError() == NULL, "the billing-based statement opens over the server");

  libExit();
  check(lastError() == NULL, "LibExit succeeds");
  dlclose(library);
  /* The connection belongs to the host, so neither LibExit nor unloading may close it; the host
     does that itself below. */
  check(count(erp, "SELECT 1") == 1, "the host's connection still works after the module is gone");
  PQfinish(erp);
  PQfinish(other);
  if (failures == 0) printf("all checks passed\n");
  return failures == 0 ? 0 : 1;
}
