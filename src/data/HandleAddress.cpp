#include "data/HandleAddress.h"

#include "data/DatabaseError.h"

#include <sys/uio.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace data {

namespace {

// Whether `size` bytes at `address` can be read: the kernel copies them or says it cannot.
bool readable(const void* address, size_t size) {
  std::vector<char> copy(size);
  const iovec local{copy.data(), size};
  const iovec remote{const_cast<void*>(address), size};
  return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

}  // namespace

void requireReadableHandle(intptr_t handle, size_t bytes) {
  // The first pages are never mapped (vm.mmap_min_addr); a connection is allocated aligned.
  constexpr intptr_t kLowestMapped = 65536;
  if (handle < kLowestMapped || handle % static_cast<intptr_t>(alignof(void*)) != 0 ||
      !readable(reinterpret_cast<const void*>(handle), bytes)) {
    throw DatabaseError("DBSync: " + std::to_string(handle) + " is not a database handle");
  }
}

}  // namespace data
