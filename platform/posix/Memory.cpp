// Memory advice on Linux: transparent huge pages.
#include "platform/Memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

void AdviseSequentialFill(void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  // Below a few large pages the advice gains nothing.
  constexpr std::size_t kWorthIt = std::size_t{8} << 20;
  if (data == nullptr || bytes < kWorthIt) return;
  const long page_size = ::sysconf(_SC_PAGESIZE);
  if (page_size <= 0) return;
  const auto page = static_cast<std::uintptr_t>(page_size);
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + page - 1) / page * page;
  const std::uintptr_t last = (begin + bytes) / page * page;
  if (last <= first) return;
  // A refusal (no large pages in this kernel) changes nothing.
  (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace platform
