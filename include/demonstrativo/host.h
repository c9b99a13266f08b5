#pragma once
/*
 * libdemonstrativo.so: the sales result statements, as the ERP host loads them.
 *
 * Calling order (all on the host's user-interface thread):
 *   1. dlopen the library. Its start-up block builds the module's shared objects; when the host is
 *      not itself a Qt program the module creates the application object (a display, or
 *      QT_QPA_PLATFORM=offscreen, must be available).
 *   2. DBSync(0, handle, 0) once the host's database session is open, and again whenever the session
 *      changes. Before each call the host may write its session parameters as rows of
 *      NALVO.NALVO_SESSION (NAME = "*BDE*" + parameter, C_VALUE = value, N_VALUE = order), e.g.
 *      "*BDE*LANGUAGE" (1 Portuguese, 2 Spanish, 3 English) and "*BDE*DEFAULT COMPANY"; DBSync reads
 *      and deletes them.
 *   3. Any number of Ex_F_... calls.
 *   4. LibExit(), then dlclose.
 * Other orders are survived: a call after LibExit fails (DmLastError says so); dlclose without
 * LibExit does LibExit's part, so nothing of the module stays on the host's connection; exiting
 * without dlclose leaves the module's objects to the process's end untouched.
 *
 * The database handle is pointer-sized. With the SQLite ERP database it is the host's own `sqlite3*`
 * connection, opened with the ERP extension (erp.so, entry point sqlite3_erp_init) loaded. Once DBSync
 * has run, every statement of the module runs on that connection; the module never closes it. DBSync
 * refuses a handle that is plainly not an open connection (null, in the first pages, misaligned,
 * unreadable as the kernel tells, not open for SQLite) and a connection without the ERP extension;
 * the statement windows then refuse to open until a DBSync succeeds. The module switches the
 * two-argument fts3_tokenizer off on the connection and
 * SQLite's defensive mode on; its functions, the case-sensitive LIKE and temp.DUAL are taken off
 * again at LibExit, at the next DBSync and when the host closes the connection first.
 *
 * With a PostgreSQL ERP server (orafce installed, the ERP schema of erp/postgres) the handle is the
 * host's libpq `PGconn*` and DBSync's third value is DM_HANDLE_PGCONN; any other third value means a
 * sqlite3*, so hosts of the embedded database that pass 0 go on as they did. The module never closes
 * the PGconn. DBSync refuses a handle that is not a live PGconn (null, in the first pages, misaligned,
 * unreadable as the kernel tells, or whose status, socket and server process are not those of an
 * open connection: a block of zeros or a sqlite3* is refused), one with a command still running, and
 * one whose database lacks orafce or the NALVO schema. On it the module puts orafce's schema first on
 * the session's search_path and sets DateStyle to ISO, DMY (as NALVO.SET_NLS_PARAMETERS does at the
 * ERP's log-in). The module reads and writes text as UTF-8: it sets the connection's client_encoding to UTF8
 * (whatever the URL or PGCLIENTENCODING chose) and puts the host's setting back when it lets go of
 * the connection (LibExit, the next DBSync, dlclose). The IN-clause lists and the NALVO_SESSION rows
 * are the session's own on the server, as on Oracle.
 *
 * The host closes (sqlite3_close, PQfinish) or resets its connection only after LibExit, or after a
 * DBSync that hands over another one. A module call that finds the handed-over connection closed
 * anyway fails with DmLastError saying so, without touching the closed connection.
 *
 * Transactions. Outside a print every statement of the module commits by itself. A print
 * (Visualiza, Imprime) reads one consistent state of the database: its checks, IN-clause lists,
 * purchase-cost step and queries run in one transaction, which ends (committing only the IN-clause
 * rows it wrote) before the pages are generated and shown. With no transaction open on the handed-over
 * connection that transaction is the module's own: on SQLite a deferred one (in WAL mode other
 * connections go on committing meanwhile; in rollback-journal mode their commits wait for it, within
 * their busy timeout), on the server BEGIN ISOLATION LEVEL REPEATABLE READ ... COMMIT. When the host
 * has a transaction open, the module neither commits nor rolls it back: the print runs under a
 * savepoint of it, released at the print's end (rolled back to only when a failed statement left it
 * unusable), the host's transaction still open afterwards, and sees what the host's transaction sees;
 * on the server a READ COMMITTED transaction gives each statement its own state, so a host that keeps
 * one open should make it REPEATABLE READ. A print that fails keeps the IN-clause rows it wrote before
 * the failure, as before. An anonymous block of the module inside an open transaction, or a statement
 * the server driver may send again, is a savepoint of it as well.
 *
 * No C++ exception crosses these functions. When a call fails (for example the session table cannot be
 * read), it returns early and DmLastError() gives the failure's text until the next call.
 */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The kind of handle DBSync hands over (its third value). */
#define DM_HANDLE_SQLITE 0
#define DM_HANDLE_PGCONN 0x5047 /* "PG" */

/* Hands over the host's database session: a sqlite3*, or a PGconn* when kind is DM_HANDLE_PGCONN.
 * The first value is ignored. */
void DBSync(int32_t ignored, intptr_t handle, int32_t kind);

/* Each opens a new statement window. modal != 0: shown modally, the call returns when it closes
 * (when the server clock is more than three hours off the local clock a warning is shown instead);
 * modal == 0: shown non-modally, the call returns at once. The 32-bit value is ignored. */
void Ex_F_RDemonstrativoResultadoVendaNovo(int32_t ignored, uint8_t modal);
void Ex_F_RDemonstrativoResultadoVendaFaturamento(int32_t ignored, uint8_t modal);
void Ex_F_RDemonstrativoResultadoVendaFaturamentoTessal(int32_t ignored, uint8_t modal);

/* Tears down the module's shared objects. Call before dlclose. */
void LibExit(void);

/* The text of the failure that ended the last call, or NULL when it succeeded. Owned by the module,
 * valid until the next call. */
const char* DmLastError(void);

/* Diagnostics for the host: the active interface language (1, 2 or 3) and the connection's
 * parameter list as NAME=VALUE lines joined by '\n' (owned by the module, valid until the next call). */
int32_t DmActiveLanguage(void);
const char* DmSessionParameters(void);

#ifdef __cplusplus
}
#endif
