#pragma once

#include <cstddef>
#include <cstdint>

namespace data {

// A handle the host lends, as far as its address can be told without touching what it points to:
// refuses a value that cannot be a connection (null, in the first pages, misaligned) or whose first
// `bytes` bytes cannot be read, asked of the kernel instead of risking a fault. Throws DatabaseError
// ("DBSync: N is not a database handle").
void requireReadableHandle(intptr_t handle, size_t bytes);

}  // namespace data
