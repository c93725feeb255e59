// Hints about how the program is going to use memory.
//
// Contract (every implementation): advice only. The memory, its contents
// and its owner are unaffected whatever the system does with it, and on a
// system without the feature nothing happens.
//
// Notes: Linux asks for transparent huge pages (madvise MADV_HUGEPAGE).
#pragma once

#include <cstddef>

namespace platform {

// Tells the system that the range [data, data + bytes) is about to be
// filled from start to end: where supported it is then backed by large
// pages, which takes far fewer page faults than filling it page by page.
void AdviseSequentialFill(void* data, std::size_t bytes);

}  // namespace platform
