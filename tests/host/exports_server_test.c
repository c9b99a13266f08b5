/* Drives libdemonstrativo.so over a PostgreSQL session, as a host that is not C++ does: the host's
 * own PGconn handed over through DBSync. Arguments: the URL of an ERP database on the server, and
 * the URL of a database without the ERP schema. */
#include "HostExports.h"
#include "demonstrativo/host.h"

#include <dlfcn.h>
#include <libpq-fe.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int failures = 0;

static void check(int ok, const char* what) {
  if (!ok) {
    ++failures;
    fprintf(stderr, "FAILED: %s\n", what);
  }
}

static int mentions(const char* text, const char* part) { return text != NULL && strstr(text, part) != NULL; }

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

static int count(PGconn* conn, const char* sql) {
  PGresult* result = PQexec(conn, sql);
  const int n = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1
                    ? atoi(PQgetvalue(result, 0, 0))
                    : -1;
  PQclear(result);
  return n;
}

int main(int argc, char** argv) {
  if (argc != 3) return 2;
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

  dbSync(0, (intptr_t)other, DM_HANDLE_PGCONN);
  check(mentions(lastError(), "orafce"), "DBSync refuses a database without the ERP, saying why");
  novo(0, 0);
  check(mentions(lastError(), "DBSync failed"), "no window without a session");

  dbSync(0, (intptr_t)erp, DM_HANDLE_PGCONN);
  check(lastError() == NULL, "DBSync takes the host's PGconn");
  check(language() == 3, "the host's language is active");
  check(mentions(parameters(), "DEFAULT COMPANY=2"), "the host's parameters are the connection's");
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
  check(count(erp, "SELECT 1") == 1, "the host's connection still works after the module is gone");
  PQfinish(erp);
  PQfinish(other);
  if (failures == 0) printf("all checks passed\n");
  return failures == 0 ? 0 : 1;
}
