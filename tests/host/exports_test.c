/* Drives libdemonstrativo.so the way a host that is not C++ does: dlopen, the exports by name, dlclose. */
#include "HostExports.h"

#include <dlfcn.h>
#include <sqlite3.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

/* An order run through inChild adds one to just one of these two counters, however many of its own
   checks failed; the direct checks in main add one each. */
static int failures = 0;
static int passes = 0;

/* Notes a failure and carries on, so that one run reports every broken check; main turns a
   non-zero failure count into exit status 1. */
static void check(int ok, const char* what) {
  if (ok) {
    ++passes;
  } else {
    ++failures;
    fprintf(stderr, "FAILED: %s\n", what);
  }
}

/* For set-up statements that have to work: an error ends the process with status 2, which keeps a
   broken set-up apart from the status 1 of failed checks. */
static void exec(sqlite3* db, const char* sql) {
  char* error = NULL;
  if (sqlite3_exec(db, sql, NULL, NULL, &error) != SQLITE_OK) {
    fprintf(stderr, "%s: %s\n", sql, error);
    exit(2);
  }
}

/* Returns -1 when the statement does not prepare or gives no row, so a broken query cannot pass
   for a count of 0. sqlite3_finalize accepts the NULL that a failed prepare leaves behind. */
static int count(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = NULL;
  int n = -1;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, NULL) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
    n = sqlite3_column_int(stmt, 0);
  }
  sqlite3_finalize(stmt);
  return n;
}

/* The counterpart of exec for statements whose failure is itself the result: any SQLite error
   counts and its text is dropped. */
static int fails(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, NULL, NULL, NULL) != SQLITE_OK;
}

/* Opens a connection in the host's role, and closing it is left to the caller. With withExtension
   0 it lacks the ERP routines, which is the case refusedHandles needs. */
static sqlite3* erpConnection(const char* path, int withExtension) {
  sqlite3* db = NULL;
  if (sqlite3_open(path, &db) != SQLITE_OK) exit(2);
  if (withExtension) {
    /* SQLite keeps extension loading off by default, so the load on the next line would be refused
       without this call. */
    sqlite3_enable_load_extension(db, 1);
    if (sqlite3_load_extension(db, DM_ERP_EXTENSION, "sqlite3_erp_init", NULL) != SQLITE_OK) exit(2);
  }
  return db;
}

/* Points into main's local path buffer. main sets it before any order runs, because the orders
   take no arguments. */
static const char* erpPath;

/* A host that exits without dlclose leaves the module's objects to the end of the process, on
 * purpose (Qt is gone by then): not leaks for LeakSanitizer, when the test runs under it. */
void __lsan_disable(void) __attribute__((weak));
static void objectsKeptToTheEnd(void) {
  /* The weak symbol is null when LeakSanitizer is not linked in, so its address is tested before
     the call. */
  if (__lsan_disable) __lsan_disable();
}

/* Each returns the number of its failed checks and runs in a child process (passesInChild). */
static int exitWithoutDlclose(void) {
  /* Comes before load() because LeakSanitizer ignores just the allocations made after this call. */
  objectsKeptToTheEnd();
  struct Module m = load();
  sqlite3* db = erpConnection(erpPath, 1);
  m.dbSync(0, (intptr_t)db, 0);
  /* A second argument of 0 opens the window non-modally, so the call returns while the window is
     still open. */
  m.novo(0, 0);
  return wrong(m.lastError() == NULL, "non-modal window opens"); /* exit() with the window and Qt there */
}

static int libExitWithoutDlclose(void) {
  objectsKeptToTheEnd();
  struct Module m = load();
  sqlite3* db = erpConnection(erpPath, 1);
  m.dbSync(0, (intptr_t)db, 0);
  /* Tears the module down but leaves the library mapped, so whatever it runs at process exit runs
     after LibExit. */
  m.libExit();
  return wrong(m.lastError() == NULL, "LibExit succeeds");
}

static int callsAfterLibExit(void) {
  struct Module m = load();
  sqlite3* db = erpConnection(erpPath, 1);
  int failed = 0;
  m.libExit();
  /* The handle is a good one, so the error text has to come from the earlier LibExit and not from
     the connection. */
  m.dbSync(0, (intptr_t)db, 0);
  failed += wrong(mentions(m.lastError(), "LibExit"), "DBSync after LibExit fails naming it");
  m.novo(0, 0);
  failed += wrong(mentions(m.lastError(), "LibExit"), "an entry after LibExit fails naming it");
  /* A repeated LibExit belongs to this order. The check that follows is about the host's
     connection, which has to outlive both calls and the dlclose. */
  m.libExit();
  dlclose(m.library);
  failed += wrong(!fails(db, "SELECT 1"), "the host's connection still works");
  sqlite3_close(db);
  return failed;
}

static int dlcloseWithoutLibExit(void) {
  struct Module m = load();
  sqlite3* db = erpConnection(erpPath, 1);
  int failed = 0;
  m.dbSync(0, (intptr_t)db, 0);
  m.novo(0, 0); /* a window's statements put the module's functions on the connection */
  failed += wrong(m.lastError() == NULL, "DBSync and a non-modal window succeed");
  /* Run before the unload to show that the function and the view exist; otherwise the failures
     expected after dlclose would prove nothing. */
  failed +=
      wrong(!fails(db, "SELECT DECODE(1, 1, 'a') FROM DUAL"), "the module's function and view are there");
  /* SQLite holds pointers to the module's functions, and their code is unmapped here. Unloading
     therefore has to take them off the connection first, without LibExit having been called. */
  dlclose(m.library);
  /* Nothing of the module is left to call into: the host's statement fails instead of crashing. */
  failed += wrong(fails(db, "SELECT DECODE(1, 1, 'a')"), "the module's function is gone");
  failed += wrong(fails(db, "SELECT * FROM temp.DUAL"), "temp.DUAL is gone");
  /* These routines come from the separately loaded ERP extension, so removing the module's own
     functions must not touch them. */
  failed += wrong(!fails(db, "SELECT PKG_NALVO_GET_EMPRESA()"), "the ERP's routines stay");
  /* sqlite3_close answers SQLITE_BUSY while a prepared statement is still open, so SQLITE_OK also
     shows that the module left none behind. */
  failed += wrong(sqlite3_close(db) == SQLITE_OK, "the host closes its connection");
  return failed;
}

static int hostClosesFirst(void) {
  struct Module m = load();
  sqlite3* db = erpConnection(erpPath, 1);
  m.dbSync(0, (intptr_t)db, 0);
  int failed = wrong(m.lastError() == NULL, "DBSync succeeds");
  /* From here on the module's stored handle points to a closed connection. The close succeeds only
     if DBSync left no statement open on it. */
  failed += wrong(sqlite3_close(db) == SQLITE_OK, "the host closes its connection");
  /* Nothing may read the closed connection (valgrind watches this when the order runs alone). */
  m.novo(0, 0);
  failed += wrong(mentions(m.lastError(), "closed its database connection"),
                  "an entry after the host closed its connection is refused, saying why");
  m.libExit();
  /* The refused entry had just set an error text, so NULL here also shows that LibExit replaced
     it. */
  failed += wrong(m.lastError() == NULL, "LibExit leaves the closed connection alone");
  dlclose(m.library);
  return failed;
}

static int refusedHandles(void) {
  /* Static storage is zero-filled. With 8-byte pointers the block is 256 * 8 = 2048 bytes, room
     enough to inspect it as if it were a connection. */
  static intptr_t notAConnection[256]; /* readable, aligned, but nothing SQLite opened */
  struct Module m = load();
  sqlite3* plain = erpConnection(erpPath, 0);
  int failed = 0;
  m.dbSync(0, 1, 0);
  failed += wrong(mentions(m.lastError(), "not a database handle"), "handle 1 refused");
  m.dbSync(0, (intptr_t)notAConnection, 0);
  failed += wrong(mentions(m.lastError(), "not an open SQLite connection"), "a block of zeros refused");
  /* This one is a real open connection, so it gets past the two earlier refusals and fails on the
     missing ERP routines. */
  m.dbSync(0, (intptr_t)plain, 0);
  failed += wrong(mentions(m.lastError(), "no ERP routines"), "a connection without erp.so refused");
  /* A window refuses at once instead of stopping in an error box. */
  m.novo(0, 0);
  failed += wrong(mentions(m.lastError(), "DBSync failed"), "non-modal entry refused");
  m.novo(0, 1);
  failed += wrong(mentions(m.lastError(), "DBSync failed"), "modal entry refused");
  m.libExit();
  dlclose(m.library);
  failed += wrong(!fails(plain, "SELECT 1"), "the host's connection still works");
  sqlite3_close(plain);
  return failed;
}

/* Wraps the function pointer in an object, because ISO C does not define converting a function
   pointer to the const void* that runOrder receives. */
struct Order {
  int (*run)(void);
};

static int runOrder(const void* order) { return ((const struct Order*)order)->run(); }

/* The local struct is passed by address and stays alive until passesInChild returns. The whole
   order counts as one check in the parent. */
static void inChild(const char* what, int (*order)(void)) {
  const struct Order run = {order};
  check(passesInChild(what, runOrder, &run), what);
}

/* With the argument host-closes-first only that order runs, in this process (for valgrind). */
int main(int argc, char** argv) {
  /* A small ERP database, as the ERP's own tool writes it. */
  char folder[] = "/tmp/dm_exports_XXXXXX";
  /* mkdtemp writes the generated name over the X characters, so folder has to be a writable array
     and not a pointer to a literal. */
  if (mkdtemp(folder) == NULL) return 2;
  char path[256];
  char command[1024];
  snprintf(path, sizeof path, "%s/erp.db", folder);
  snprintf(command, sizeof command, "'%s' demo-db --out '%s' --items 200", DM_TOOL, path);
  if (system(command) != 0) return 2;
  erpPath = path;
  /* Runs the order without a child process and returns before the parent loads the module itself,
     so a memory checker sees a single process with a single order. */
  if (argc == 2 && strcmp(argv[1], "host-closes-first") == 0) {
    const int failed = hostClosesFirst();
    remove(path);
    rmdir(folder);
    return failed == 0 ? 0 : 1;
  }

  /* The orders come before the dlopen below, so the parent has not yet loaded the module when a
     child starts. */
  inChild("exit without LibExit or dlclose", exitWithoutDlclose);
  inChild("exit after LibExit without dlclose", libExitWithoutDlclose);
  inChild("calls after LibExit fail cleanly", callsAfterLibExit);
  inChild("dlclose without LibExit takes the module off the connection", dlcloseWithoutLibExit);
  inChild("the host closes its connection before LibExit", hostClosesFirst);
  inChild("DBSync refuses what is not an ERP connection", refusedHandles);

  sqlite3* db = NULL;
  if (sqlite3_open(path, &db) != SQLITE_OK) return 2;
  sqlite3_enable_load_extension(db, 1);
  char* error = NULL;
  if (sqlite3_load_extension(db, DM_ERP_EXTENSION, "sqlite3_erp_init", &error) != SQLITE_OK) {
    fprintf(stderr, "erp extension: %s\n", error);
    return 2;
  }
  /* Starts from an empty table, so that the counts below depend on the four inserted rows alone. */
  exec(db, "DELETE FROM NALVO_SESSION");
  exec(db,
       "INSERT INTO NALVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '3', 1), ('*BDE*DEFAULT "
       "COMPANY', '2', 2),"
       " ('OTHER*BDE*', 'kept', 3), ('SOMETHING', 'kept', 4)");

  /* RTLD_NOW makes an unresolved symbol fail here instead of at a later call. RTLD_LOCAL keeps the
     module's symbols out of the global scope, so they are reached by name through the handle. */
  void* library = dlopen(DM_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  if (library == NULL) {
    fprintf(stderr, "dlopen: %s\n", dlerror());
    return 2;
  }
  DBSyncFn dbSync = (DBSyncFn)symbol(library, "DBSync");
  EntryFn novo = (EntryFn)symbol(library, "Ex_F_RDemonstrativoResultadoVendaNovo");
  EntryFn faturamento = (EntryFn)symbol(library, "Ex_F_RDemonstrativoResultadoVendaFaturamento");
  EntryFn tessal = (EntryFn)symbol(library, "Ex_F_RDemonstrativoResultadoVendaFaturamentoTessal");
  VoidFn libExit = (VoidFn)symbol(library, "LibExit");
  TextFn lastError = (TextFn)symbol(library, "DmLastError");
  IntFn language = (IntFn)symbol(library, "DmActiveLanguage");
  TextFn parameters = (TextFn)symbol(library, "DmSessionParameters");

  dbSync(0, (intptr_t)db, 0);
  check(lastError() == NULL, "first DBSync succeeds");
  /* An asterisk is an ordinary character in LIKE, so the pattern matches names that begin with
     *BDE*. OTHER*BDE* does not, which leaves it and SOMETHING as the 2 rows of the next check. */
  check(count(db, "SELECT COUNT(*) FROM NALVO_SESSION WHERE NAME LIKE '*BDE*%'") == 0, "*BDE* rows consumed");
  check(count(db, "SELECT COUNT(*) FROM NALVO_SESSION") == 2, "other rows kept");
  /* Each line is NAME without its *BDE* prefix, an equals sign and C_VALUE: *BDE*LANGUAGE with '3'
     becomes LANGUAGE=3. */
  check(strcmp(parameters(), "LANGUAGE=3\nDEFAULT COMPANY=2") == 0, "parameter list from the session rows");
  check(language() == 3, "LANGUAGE 3 selects English");
  /* SQLite takes the second argument as the raw address of a tokenizer implementation; the blob
     here is 8 bytes, one 64-bit pointer. */
  check(fails(db, "SELECT fts3_tokenizer('x', x'4141414141414141')"),
        "the two-argument fts3_tokenizer is off on the host's connection");

  exec(db, "INSERT INTO NALVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', 'x', 1)");
  dbSync(0, (intptr_t)db, 0);
  /* DEFAULT COMPANY from the first call is gone, so the list is replaced and not added to. */
  check(strcmp(parameters(), "LANGUAGE=x") == 0, "second DBSync rebuilds the list");
  check(language() == 1, "LANGUAGE x selects Portuguese");

  /* The call before consumed its row, so this one finds no parameters at all. */
  dbSync(0, (intptr_t)db, 0);
  check(strcmp(parameters(), "") == 0 && language() == 1, "no rows: empty list and language 1");

  exec(db, "INSERT INTO NALVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '4', 1)");
  dbSync(0, (intptr_t)db, 0);
  check(lastError() == NULL && language() == 4, "DBSync takes any language number");
  tessal(0, 0);
  const char* refused = lastError();
  check(refused != NULL && strcmp(refused,
                                  "TF_RDemonstrativoResultadoVendaFaturamentoTessal: o idioma 4 não existe; "
                                  "os idiomas vão de 1 a 3.") == 0,
        "a statement window cannot take a language outside 1 to 3 and says so");
  /* Finds no session rows and so brings the language back from 4 to 1; without it the windows
     below would be refused as well. */
  dbSync(0, (intptr_t)db, 0);

  novo(0, 0);
  check(lastError() == NULL, "non-modal sales statement returns at once");
  faturamento(0, 0);
  tessal(0, 0);
  check(lastError() == NULL, "non-modal billing statements return at once");

  /* The open windows follow the change; they are still open when the module is torn down. */
  exec(db, "INSERT INTO NALVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '2', 1)");
  dbSync(0, (intptr_t)db, 0);
  check(lastError() == NULL && language() == 2, "open windows take Spanish");

  /* Takes away the table DBSync reads, so that its query fails on a connection that is otherwise
     good. */
  exec(db, "ALTER TABLE NALVO_SESSION RENAME TO NALVO_SESSION_GONE");
  dbSync(0, (intptr_t)db, 0);
  check(lastError() != NULL && strstr(lastError(), "NALVO_SESSION") != NULL,
        "a failing DBSync reports its error instead of crashing the host");

  libExit();
  /* The failed DBSync left an error text, which a successful LibExit has to clear even with
     windows still open. */
  check(lastError() == NULL, "LibExit succeeds");
  novo(0, 0);
  check(lastError() != NULL, "an entry after LibExit fails cleanly");
  dlclose(library);

  /* The host's connection is still the host's: the module never closed it. */
  check(count(db, "SELECT 1") == 1, "host connection still open");
  sqlite3_close(db);
  remove(path);
  rmdir(folder);
  printf("%d passed, %d failed\n", passes, failures);
  return failures == 0 ? 0 : 1;
}
