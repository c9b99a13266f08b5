#pragma once
/* The exports of libdemonstrativo.so, the ERP host's contract with the module. */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif
