// Linked into the programs (not into the libraries and their tests): mimalloc, linked before the C
// library, takes malloc and operator new over, and this asks it for large (2 MiB) OS pages. A run of
// a maker's catalogue makes hundreds of megabytes of small objects; first touching them page by page
// took half of it with the C library's allocator. The C library's own huge-page setting
// (GLIBC_TUNABLES) is read from the environment before the program starts, so a program cannot set
// it for itself; mimalloc's options can be set by the program.

#include <mimalloc.h>

namespace trellisor {

namespace {

// Before main: the first few segments may come as small pages, everything after as large ones.
const bool LargeOSPages = [] {
  mi_option_enable(mi_option_large_os_pages);
  return true;
}();

}  // namespace

bool ProgramAllocatorUsesLargePages() { return LargeOSPages && mi_option_is_enabled(mi_option_large_os_pages); }

}  // namespace trellisor
