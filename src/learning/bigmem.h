// Memory for the large arrays of a knowledge base of millions of nodes. Blocks
// of 2 MB or more ask the kernel for huge pages, which spares most of the page
// faults and TLB misses of filling and searching them.
#pragma once

#include <cstddef>
#include <new>

void* AllocateBig(std::size_t bytes);  // aligned for any object; throws std::bad_alloc
void FreeBig(void* memory) noexcept;

// A std::allocator that takes large arrays from AllocateBig.
template <class T>
struct TBigAllocator {
  using value_type = T;
  TBigAllocator() = default;
  template <class U>
  TBigAllocator(const TBigAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateBig(n * sizeof(T))); }
  void deallocate(T* p, std::size_t) noexcept { FreeBig(p); }
  friend bool operator==(const TBigAllocator&, const TBigAllocator&) { return true; }
};
