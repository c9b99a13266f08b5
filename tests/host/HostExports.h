/* What a plain C host needs to call the module's exports by name. */
#ifndef DM_TESTS_HOST_EXPORTS_H
#define DM_TESTS_HOST_EXPORTS_H

#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

typedef void (*DBSyncFn)(int32_t, intptr_t, int32_t);
typedef void (*EntryFn)(int32_t, uint8_t);
typedef void (*VoidFn)(void);
typedef const char* (*TextFn)(void);
typedef int32_t (*IntFn)(void);

static void* symbol(void* library, const char* name) {
  void* found = dlsym(library, name);
  if (found == NULL) {
    fprintf(stderr, "missing export %s\n", name);
    exit(2);
  }
  return found;
}

/* The exports of a freshly loaded module, for the call orders each run in a process of their own. */
struct Module {
  void* library;
  DBSyncFn dbSync;
  EntryFn novo;
  VoidFn libExit;
  TextFn lastError;
};

static struct Module load(void) {
  struct Module m;
  m.library = dlopen(DM_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  if (m.library == NULL) {
    fprintf(stderr, "dlopen: %s\n", dlerror());
    exit(2);
  }
  m.dbSync = (DBSyncFn)symbol(m.library, "DBSync");
  m.novo = (EntryFn)symbol(m.library, "Ex_F_RDemonstrativoResultadoVendaNovo");
  m.libExit = (VoidFn)symbol(m.library, "LibExit");
  m.lastError = (TextFn)symbol(m.library, "DmLastError");
  return m;
}

static int mentions(const char* text, const char* part) { return text != NULL && strstr(text, part) != NULL; }

/* A check inside a child process: 1 when it failed, which it says. */
static int wrong(int ok, const char* what) {
  if (!ok) fprintf(stderr, "  not so: %s\n", what);
  return !ok;
}

/* Runs `body` in a child process, so a crash, a hang (a modal box nobody closes) or a fault found
 * by AddressSanitizer fails it too; true when it exits 0. */
static int passesInChild(const char* what, int (*body)(const void*), const void* argument) {
  fflush(NULL);
  const pid_t child = fork();
  if (child == 0) {
    alarm(60);
    const int failed = body(argument);
    if (failed != 0) fprintf(stderr, "%s: %d check(s) failed\n", what, failed);
    exit(failed == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) fprintf(stderr, "%s: signal %d\n", what, WTERMSIG(status));
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

#endif
