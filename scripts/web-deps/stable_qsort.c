/* qsort as the desktop's C library sorts: a stable merge sort, so elements that compare equal keep
   their order. emscripten's musl sorts with smoothsort, which is not stable: the SVG rasteriser
   sorts its edges by their top only, and edges that tie then reach the scanline in another order,
   whose float sums of coverage round apart at the edges of shapes. */
#include <stdlib.h>
#include <string.h>

static void merge_sort(char* base, size_t count, size_t size, int (*compare)(const void*, const void*),
                       char* scratch) {
  if (count <= 1) return;
  size_t leftCount = count / 2, rightCount = count - leftCount;
  char* left = base;
  char* right = base + leftCount * size;
  merge_sort(left, leftCount, size, compare, scratch);
  merge_sort(right, rightCount, size, compare, scratch);
  char* out = scratch;
  while (leftCount > 0 && rightCount > 0) {
    // The left one first on a tie: that is what keeps the sort stable.
    if (compare(left, right) <= 0) {
      memcpy(out, left, size);
      left += size;
      --leftCount;
    } else {
      memcpy(out, right, size);
      right += size;
      --rightCount;
    }
    out += size;
  }
  if (leftCount > 0) memcpy(out, left, leftCount * size);
  // What is left of the right half is already in place.
  memcpy(base, scratch, (count - rightCount) * size);
}

// Without memory for the merge: an insertion sort by swaps of neighbours, stable as well.
static void insertion_sort(char* base, size_t count, size_t size, int (*compare)(const void*, const void*)) {
  for (size_t i = 1; i < count; ++i) {
    for (size_t j = i; j > 0 && compare(base + (j - 1) * size, base + j * size) > 0; --j) {
      char* a = base + (j - 1) * size;
      char* b = base + j * size;
      for (size_t k = 0; k < size; ++k) {
        char byte = a[k];
        a[k] = b[k];
        b[k] = byte;
      }
    }
  }
}

void qsort(void* base, size_t count, size_t size, int (*compare)(const void*, const void*)) {
  if (count <= 1 || size == 0) return;
  char* scratch = malloc(count * size);
  if (!scratch) {
    insertion_sort(base, count, size, compare);
    return;
  }
  merge_sort(base, count, size, compare, scratch);
  free(scratch);
}
