/* What a plain C host needs to call the module's exports by name. */
#ifndef DM_TESTS_HOST_EXPORTS_H
#define DM_TESTS_HOST_EXPORTS_H

#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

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

#endif
