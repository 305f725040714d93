// Linked into the programs (not into the libraries and their tests): mimalloc, linked before the C
// library, takes malloc and operator new over, and this asks it for large (2 MiB) OS pages. A run of
// a maker's catalogue makes hundreds of megabytes of small objects; first touching them page by page
// took half of it with the C library's allocator. The C library's own huge-page setting
// (GLIBC_TUNABLES) is read from the environment before the program starts, so a program cannot set
// it for itself; mimalloc's options can be set by the program.

#include <mimalloc.h>

namespace trellisor {

namespace {

// Before main. Only a segment committed when it is made comes as large pages; by default a thread's
// first segment (32 MiB) is committed page by page when the process has more than one thread, and
// the catalogues load on worker threads: their whole load then came as small pages, and a fresh
// compressor catalogue load spent more than half of its time on page faults.
const bool LargeOSPages = [] {
  mi_option_enable(mi_option_large_os_pages);
  mi_option_set(mi_option_eager_commit_delay, 0);
  return true;
}();

}  // namespace

bool ProgramAllocatorUsesLargePages()
{
  return LargeOSPages && mi_option_is_enabled(mi_option_large_os_pages) &&
         mi_option_get(mi_option_eager_commit_delay) == 0;
}

}  // namespace trellisor
