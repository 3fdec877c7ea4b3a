/*
 * Hands out equal slots, taking the most recently freed one first, then the unused end of the
 * newest chunk, then a new chunk. The free list and counters change only under the mutex; ClassNew
 * and ClassDelete choose between pool and heap before taking it.
 */
#include "platform/core/slab_pool.h"

#include <mutex>
#include <new>

#include "platform/core/assert.h"

namespace platform {

SlabPool::SlabPool(std::size_t slotBytes_, std::size_t slotAlignment, std::size_t slotsPerChunk_)
    : alignment(slotAlignment < alignof(FreeSlot) ? alignof(FreeSlot) : slotAlignment),
      slotsPerChunk(slotsPerChunk_ > 0 ? slotsPerChunk_ : 1) {
  const std::size_t bytes = slotBytes_ < sizeof(FreeSlot) ? sizeof(FreeSlot) : slotBytes_;
  // Rounds up so that each slot in a chunk is aligned: 20 bytes at alignment 8 become 24.
  slotBytes = (bytes + alignment - 1) / alignment * alignment;
}

SlabPool::~SlabPool() {
  // Releases raw memory only; no destructor runs for an object still in a slot.
  for (void* chunk : chunks) ::operator delete(chunk, std::align_val_t(alignment));
}

void* SlabPool::Allocate() {
  const std::lock_guard locked(mutex);
  ++live;
  if (freeList) {
    FreeSlot* slot = freeList;
    freeList = slot->Next;
    return slot;
  }
  if (unusedInLastChunk == 0) {
    chunks.push_back(::operator new(slotBytes * slotsPerChunk, std::align_val_t(alignment)));
    unusedInLastChunk = slotsPerChunk;
  }
  // In address order: objects made one after another are neighbours.
  auto* base = static_cast<unsigned char*>(chunks.back());
  // With 256 slots, the first call returns offset 0 and leaves 255, the next returns slot 1.
  return base + slotBytes * (slotsPerChunk - unusedInLastChunk--);
}

void SlabPool::Free(void* slot) {
  const std::lock_guard locked(mutex);
  PLATFORM_ASSERT(live > 0, "SlabPool::Free of a slot this pool did not hand out");
  --live;
  // The link is written into the freed slot itself, hence the minimum slot size and alignment.
  freeList = ::new (slot) FreeSlot{freeList};
}

#if defined(__SANITIZE_ADDRESS__)
#define PLATFORM_SLAB_POOL_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATFORM_SLAB_POOL_UNDER_ASAN 1
#endif
#endif

bool SlabPool::Pooled(std::size_t bytes) const {
#if defined(PLATFORM_SLAB_POOL_UNDER_ASAN)
  (void)bytes;
  return false;
#else
  return bytes <= slotBytes;
#endif
}

void* SlabPool::ClassNew(std::size_t bytes) { return Pooled(bytes) ? Allocate() : ::operator new(bytes); }

// The route is chosen again from the size, so bytes must match what ClassNew was given.
void SlabPool::ClassDelete(void* pointer, std::size_t bytes) {
  if (!pointer) return;
  if (Pooled(bytes)) {
    Free(pointer);
  } else {
    // Unsized: the sized global form is not declared by every compiler's default settings.
    ::operator delete(pointer);
  }
}

}  // namespace platform
