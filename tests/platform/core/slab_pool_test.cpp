/*
 * Checks how a pool sizes its slots, in which order it hands them out and reuses them, and when an
 * allocation bypasses the slots for the heap. The live slot and chunk counts show which path was
 * taken.
 */
#include "platform/core/slab_pool.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace platform {
namespace {

std::uintptr_t Address(void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(SlabPool, SlotsAreAtLeastAPointerAndAMultipleOfTheAlignment) {
  struct Case {
    std::size_t bytes, alignment, slot;
  };
  // A size is raised to at least a pointer, then rounded up to the alignment: 25 bytes aligned 8
  // take 32, and 40 aligned 16 take 48.
  const Case cases[] = {{1, 1, sizeof(void*)}, {24, 8, 24}, {25, 8, 32}, {40, 16, 48}, {64, 64, 64}, {3, 4, sizeof(void*)}};
  for (const Case& c : cases) {
    SlabPool pool(c.bytes, c.alignment, 4);
    EXPECT_EQ(pool.SlotBytes(), c.slot) << c.bytes << " bytes aligned " << c.alignment;
    // Six allocations from chunks of four slots reach into a second chunk, so its alignment is
    // tested too.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Address(pool.Allocate()) % c.alignment, 0u) << c.bytes;
  }
}

TEST(SlabPool, HandsOutNeighboursInOrderAndReusesTheLastFreedFirst) {
  SlabPool pool(40, 8, 3);
  void* a = pool.Allocate();
  void* b = pool.Allocate();
  void* c = pool.Allocate();
  EXPECT_EQ(Address(b), Address(a) + 40);
  EXPECT_EQ(Address(c), Address(b) + 40);
  EXPECT_EQ(pool.Chunks(), 1u);

  void* d = pool.Allocate();  // the first chunk is full
  EXPECT_EQ(pool.Chunks(), 2u);

  // Freed slots come back last in, first out: b goes first and a second, so a is handed out before
  // b.
  pool.Free(b);
  pool.Free(a);
  EXPECT_EQ(pool.LiveSlots(), 2u);
  EXPECT_EQ(pool.Allocate(), a);
  EXPECT_EQ(pool.Allocate(), b);
  // Then on where the newest chunk left off, not a new chunk.
  void* e = pool.Allocate();
  EXPECT_EQ(Address(e), Address(d) + 40);
  EXPECT_EQ(pool.Chunks(), 2u);
  EXPECT_EQ(pool.LiveSlots(), 5u);
  for (void* p : {a, b, c, d, e}) pool.Free(p);
  EXPECT_EQ(pool.LiveSlots(), 0u);
}

TEST(SlabPool, ClassNewTakesLargerObjectsFromTheHeap) {
  SlabPool pool(32, 8);
  void* larger = pool.ClassNew(33);
  EXPECT_EQ(pool.LiveSlots(), 0u);
  pool.ClassDelete(larger, 33);
  void* fitting = pool.ClassNew(32);
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(pool.LiveSlots(), 0u);  // the sanitizer sees every object's own allocation
#else
  EXPECT_EQ(pool.LiveSlots(), 1u);
#endif
  pool.ClassDelete(fitting, 32);
  pool.ClassDelete(nullptr, 32);
  EXPECT_EQ(pool.LiveSlots(), 0u);
}

}  // namespace
}  // namespace platform
