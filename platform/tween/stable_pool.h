// A growable array whose elements never move: storage comes in fixed chunks of 64, so a
// reference to an element stays valid while more are added (a tween's callback may make tweens
// while the tween system holds references into its pools). Indexing is a shift and a mask, which
// matters in a loop over every tween every frame.
//
// Elements are default-constructed a chunk at a time and never destroyed before the pool: Add()
// hands out the next one as it is (callers reset recycled slots themselves). Allocates only when
// a chunk fills.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

template <class T>
class StablePool {
 public:
  // The next element (default-constructed, never used before); its index is size() - 1 after.
  T& Add() {
    if (count == chunks.size() * kChunkSize) chunks.push_back(std::make_unique<T[]>(kChunkSize));
    ++count;
    return (*this)[count - 1];
  }

  T& operator[](std::size_t index) { return chunks[index >> kChunkBits][index & (kChunkSize - 1)]; }
  const T& operator[](std::size_t index) const { return chunks[index >> kChunkBits][index & (kChunkSize - 1)]; }
  std::size_t size() const { return count; }

  // Elements [n * kChunkSize, (n + 1) * kChunkSize) lie side by side: a loop over the pool can
  // take the address of a chunk's first element and step from there.
  static constexpr std::size_t kChunkBits = 6;
  static constexpr std::size_t kChunkSize = std::size_t{1} << kChunkBits;

 private:

  std::vector<std::unique_ptr<T[]>> chunks;
  std::size_t count = 0;
};

}  // namespace platform
