#pragma once
// The allocator of the programs (ProgramAllocator.cpp): mimalloc with large OS pages.

namespace trellisor {

// True once the program's allocator was asked for large OS pages, a worker thread's first segment
// included.
bool ProgramAllocatorUsesLargePages();

}  // namespace trellisor
