// Hints about how the program is going to use memory.
#pragma once

#include <cstddef>

namespace platform {

// Tells the system that the range [data, data + bytes) is about to be
// filled from start to end: where supported it is then backed by large
// pages, which takes far fewer page faults than filling it page by page.
// Advice only: the memory, its contents and its owner are unaffected, and
// on systems without such pages nothing happens.
void AdviseSequentialFill(void* data, std::size_t bytes);

}  // namespace platform
