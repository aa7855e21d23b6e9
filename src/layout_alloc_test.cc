// Checks that writing an image allocates nothing. Built as a test binary of
// its own, since it replaces the global allocation functions.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "layout.h"
#include "page.h"
#include "test_util.h"

// The replacements hand out and take back raw memory, which is their job.
// NOLINTBEGIN(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)

namespace {

// Grows for the whole run, gtest's own allocations included, and is never reset or lowered by a
// delete, so a test compares two readings of it.
std::size_t allocations = 0;

// Size 0 becomes a 1-byte request: malloc(0) may return null, which would be mistaken here for
// exhausted memory, while operator new must return a non-null pointer.
void* counted_allocation(std::size_t size) {
  ++allocations;
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) {
    throw std::bad_alloc();
  }
  return memory;
}

}  // namespace

void* operator new(std::size_t size) { return counted_allocation(size); }
void* operator new[](std::size_t size) { return counted_allocation(size); }
// Repeats the counting rather than calling counted_allocation, whose bad_alloc would end the
// program on leaving a noexcept function; here failure is a null return.
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t /*size*/) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t /*size*/) noexcept {
  std::free(memory);
}

// NOLINTEND(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)

namespace {

// Guards the test below: if the replacements were not in effect, its count of 0 would prove
// nothing. 1000 characters are too many for a string's internal buffer.
TEST(WriteImageMemory, CountsAnAllocation) {
  const std::size_t before = allocations;
  const std::string on_the_heap(1000, 'x');
  EXPECT_GT(allocations, before) << "the allocation counter sees nothing";
  EXPECT_EQ(on_the_heap.size(), 1000U);
}

TEST(WriteImageMemory, WritingAnImageAllocatesNothing) {
  const scratch_dir dir;
  page first{};
  page second{};
  for (const known_model& model : known_models) {
    SCOPED_TRACE(std::string("model ") + model.option);
    const model_profile* profile = find_model_profile(model.option);
    ASSERT_NE(profile, nullptr);
    std::FILE* image = std::fopen(dir.file(model.image_name).c_str(), "wb");
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(std::setvbuf(image, nullptr, _IONBF, 0), 0);

    // Read after the trace text and file path have made their own allocations. Only operator new
    // is counted, not direct malloc calls inside the C library.
    const std::size_t before = allocations;
    const bool written = write_image(
        image, *profile, has_first_dump(*profile) ? &first : nullptr, second);
    const std::size_t during = allocations - before;
    EXPECT_EQ(std::fclose(image), 0);

    EXPECT_TRUE(written);
    EXPECT_EQ(during, 0U);
  }
}

}  // namespace
