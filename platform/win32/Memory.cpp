// Memory advice on Windows.
#include "platform/Memory.h"

namespace platform {

// Large pages on Windows need a privilege that ordinary users lack and are
// reserved up front (VirtualAlloc with MEM_LARGE_PAGES); there is no advice
// that lets memory already allocated take them, so the hint has nothing to
// act on.
void AdviseSequentialFill(void* data, std::size_t bytes) {
  (void)data;
  (void)bytes;
}

}  // namespace platform
