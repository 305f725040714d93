#include "platform/allocator/ProgramAllocator.h"

#include <gtest/gtest.h>
#include <mimalloc.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace trellisor;

// What a program linked with the allocator gets: malloc and new served by mimalloc, large OS pages
// asked for before main.
TEST(ProgramAllocator, ServesMallocAndNewWithLargeOSPages)
{
  EXPECT_TRUE(ProgramAllocatorUsesLargePages());
  // The first segment of every thread is committed when made, so that it too can be large pages.
  EXPECT_EQ(mi_option_get(mi_option_eager_commit_delay), 0);
  void* Block = std::malloc(64);
  EXPECT_TRUE(mi_is_in_heap_region(Block));
  std::free(Block);
  const auto Text = std::make_unique<std::string>(100, 'x');
  EXPECT_TRUE(mi_is_in_heap_region(Text.get()));
  EXPECT_TRUE(mi_is_in_heap_region(Text->data()));
}
