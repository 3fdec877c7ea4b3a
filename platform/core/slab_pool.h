// Fixed-size slots cut from large chunks, for a class whose instances are walked together every
// frame (scene objects, sprite renderers): made one after another, they sit one after another in
// memory, packed, with nothing of other types between them, so a walk in creation order (as the
// drawing order mostly is) reads neighbouring memory. A freed slot is the next one handed out.
// Chunks are kept until the pool goes (a scene's peak, reused by the next scene).
//
// Safe on several threads at once (a lock, uncontended while one engine runs): a pooled class's
// pool serves every world of the process, as the heap does. Through ClassNew / ClassDelete a
// class's own operator new and delete use a pool; a derived class larger than the slot, and every allocation of a build with
// AddressSanitizer (which must see each object's own lifetime), go to the global heap instead.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace platform {

class SlabPool {
 public:
  SlabPool(std::size_t slotBytes, std::size_t slotAlignment, std::size_t slotsPerChunk = 256);
  ~SlabPool();
  SlabPool(const SlabPool&) = delete;
  SlabPool& operator=(const SlabPool&) = delete;

  // A slot of SlotBytes() (uninitialised), and back. Free takes only what Allocate gave.
  void* Allocate();
  void Free(void* slot);

  // For operator new(bytes) and operator delete(pointer, bytes) of the pooled class.
  void* ClassNew(std::size_t bytes);
  void ClassDelete(void* pointer, std::size_t bytes);

  std::size_t SlotBytes() const { return slotBytes; }
  std::size_t LiveSlots() const {
    const std::lock_guard locked(mutex);
    return live;
  }
  std::size_t Chunks() const {
    const std::lock_guard locked(mutex);
    return chunks.size();
  }

 private:
  struct FreeSlot {
    FreeSlot* Next;
  };
  bool Pooled(std::size_t bytes) const;

  mutable std::mutex mutex;
  std::size_t slotBytes;
  std::size_t alignment;
  std::size_t slotsPerChunk;
  std::vector<void*> chunks;
  FreeSlot* freeList = nullptr;
  std::size_t unusedInLastChunk = 0;  // never handed out yet, at the end of the newest chunk
  std::size_t live = 0;
};

}  // namespace platform
