// How the C library's allocator hands memory back, set once for a windowed run before its threads
// start. By default glibc raises its threshold for serving a block from its own mapping each
// time such a block is freed, so after the first picture's buffers (rasters, texts, uploads) the
// next ones come from the heap and stay resident after they are freed; and every thread that
// allocates gets a heap of its own. A fixed threshold gives blocks of 64 KB and more back to the
// system when freed, and one shared heap keeps the rest together: the window's peak resident set
// is some 3 MB lower on the home screen and 9 MB in a game (docs/performance.md). Elsewhere
// (other C libraries, headless runs) nothing changes.
#pragma once

namespace platform {

void UseWindowedAllocatorPolicy();

}  // namespace platform
