/*
 * Serves small requests from malloc and larger ones as aligned whole huge pages; std::free
 * releases both.
 */
#include "learning/bigmem.h"

#include <cstdlib>
#include <sys/mman.h>

namespace {
constexpr std::size_t HugePage = std::size_t(2) << 20;
}

void* AllocateBig(std::size_t bytes) {
  if (bytes < HugePage) {
    // malloc(0) may return null, which would pass for exhaustion here.
    if (void* memory = std::malloc(bytes ? bytes : 1)) return memory;
    throw std::bad_alloc();
  }
  // Rounds up: 3 MB becomes 4 MB.
  const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
  void* memory = std::aligned_alloc(HugePage, rounded);
  if (!memory) throw std::bad_alloc();
  ::madvise(memory, rounded, MADV_HUGEPAGE);  // only advice: without huge pages all still works
  return memory;
}

void FreeBig(void* memory) noexcept { std::free(memory); }
