// The WebAssembly program's heap, in place of the C library's allocator.
//
// A run makes a handful of allocations (a stream for each file it opens,
// the C library's table of directories) and then ends, so memory is handed
// out front to back and never reused: free() does nothing. This keeps the
// program a third of the size that the C library's general allocator makes
// it. Each block is aligned as malloc's must be and starts after a header
// that holds its size, for realloc.

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" {

// The end of the program's static data, where the heap starts (wasm-ld).
extern unsigned char __heap_base;

void* malloc(std::size_t size);
void free(void* block);
void* calloc(std::size_t count, std::size_t size);
void* realloc(void* block, std::size_t size);

}  // extern "C"

namespace {

constexpr std::size_t block_alignment = alignof(std::max_align_t);
constexpr std::size_t header_size = block_alignment;
constexpr std::size_t wasm_page_size = 65536;

std::uintptr_t heap_end = reinterpret_cast<std::uintptr_t>(&__heap_base);

std::size_t& size_of(void* block) {
  return *reinterpret_cast<std::size_t*>(static_cast<unsigned char*>(block) -
                                         header_size);
}

}  // namespace

extern "C" void* malloc(std::size_t size) {
  const std::uintptr_t start =
      (heap_end + block_alignment - 1) & ~(block_alignment - 1);
  if (size > SIZE_MAX - header_size - start) {
    return nullptr;
  }
  const std::uintptr_t end = start + header_size + size;
  const std::size_t pages_needed =
      end / wasm_page_size + (end % wasm_page_size != 0 ? 1 : 0);
  const std::size_t pages = __builtin_wasm_memory_size(0);
  if (pages_needed > pages &&
      __builtin_wasm_memory_grow(0, pages_needed - pages) == SIZE_MAX) {
    return nullptr;
  }
  void* block = reinterpret_cast<void*>(start + header_size);
  size_of(block) = size;
  heap_end = end;
  return block;
}

extern "C" void free(void* block) { (void)block; }

extern "C" void* calloc(std::size_t count, std::size_t size) {
  if (size != 0 && count > SIZE_MAX / size) {
    return nullptr;
  }
  void* block = malloc(count * size);
  if (block != nullptr) {
    std::memset(block, 0, count * size);
  }
  return block;
}

extern "C" void* realloc(void* block, std::size_t size) {
  void* moved = malloc(size);
  if (moved != nullptr && block != nullptr) {
    const std::size_t old_size = size_of(block);
    std::memcpy(moved, block, old_size < size ? old_size : size);
  }
  return moved;
}
