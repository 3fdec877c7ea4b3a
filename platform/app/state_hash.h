// A fingerprint of the game's state: the bits of every live scene object's transform (local
// position, rotation and scale, and its world position), whether it is active, and the colour of
// its sprite, image and text. Two builds that replay the same input must give the same hashes
// frame for frame; a difference of one unit in the last place anywhere shows here long before it
// changes what the game does (and so the trace).
//
// Objects are visited depth first from the roots, in the world's order (the order they were
// made in, which is the same in every run of the same input). 64-bit FNV-1a over the raw bits:
// not for security, only for telling states apart.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

class World;

struct StateHash {
  std::uint64_t Value = 0;
  std::size_t Objects = 0;  // live objects visited
};

StateHash HashWorldState(const World& world);

}  // namespace platform
