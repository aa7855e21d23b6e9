#include "layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "page.h"
#include "test_util.h"

namespace {

// A page holding `bytes`, which are 16,384, as many as a page must hold.
page page_of(const std::string& bytes) {
  page p{};
  EXPECT_EQ(p.size(), bytes.size()) << "a page is not 16,384 bytes";
  std::copy_n(bytes.begin(), std::min(p.size(), bytes.size()), p.begin());
  return p;
}

std::string bytes_of(const page& p) { return {p.begin(), p.end()}; }

// Writes `model`'s image from two distinct pages to `image`.
bool write_model_image(std::FILE* image, const known_model& model,
                       const page& first, const page& second) {
  const model_profile* profile = find_model_profile(model.option);
  EXPECT_NE(profile, nullptr);
  if (profile == nullptr) {
    return false;
  }
  return write_image(image, *profile,
                     model.first_dump != nullptr ? &first : nullptr, second);
}

// A scratch file as the image: what a write to it left there, once it is
// closed.
class image_file {
 public:
  image_file()
      : path_(dir_.file("image.rom")), file_(std::fopen(path_.c_str(), "wb")) {
    EXPECT_NE(file_, nullptr);
  }
  image_file(const image_file&) = delete;
  image_file& operator=(const image_file&) = delete;
  ~image_file() { close(); }
  std::FILE* file() const { return file_; }
  std::string bytes() {
    close();
    return read_file(path_);
  }

 private:
  void close() {
    if (file_ != nullptr) {
      EXPECT_EQ(std::fclose(file_), 0);
      file_ = nullptr;
    }
  }
  scratch_dir dir_;
  std::string path_;
  std::FILE* file_ = nullptr;
};

// A model added to the tool's table alone must fail here, not go untested.
TEST(FindModelProfile, EveryModelOfTheToolIsOneTheTestsKnow) {
  for (int byte = 0; byte < 256; ++byte) {
    const char option = static_cast<char>(byte);
    if (find_model_profile(option) == nullptr) {
      continue;
    }
    EXPECT_TRUE(std::any_of(
        std::begin(known_models), std::end(known_models),
        [option](const known_model& model) { return model.option == option; }))
        << "the tool has the model -" << option
        << ", which known_models (tests/support/test_util.cc) lacks";
  }
}

TEST(WriteImage, PutsTheDumpedPagesInPlaceAndErasesTheRest) {
  const page first = page_of(random_bytes(format::page_bytes, 1));
  const page second = page_of(random_bytes(format::page_bytes, 2));
  for (const known_model& model : known_models) {
    SCOPED_TRACE(std::string("model ") + model.option);
    image_file image;
    ASSERT_TRUE(write_model_image(image.file(), model, first, second));
    EXPECT_PRED_FORMAT2(
        same_bytes, image.bytes(),
        expected_image(model, bytes_of(first), bytes_of(second)));
  }
}

TEST(WriteImage, AllErasedPagesGiveAnAllErasedImage) {
  page erased{};
  erased.fill('\xff');
  image_file image;
  ASSERT_TRUE(write_model_image(image.file(), known_models[3], erased, erased));
  EXPECT_PRED_FORMAT2(same_bytes, image.bytes(), std::string(2097152, '\xff'));
}

TEST(WriteErasedPages, ZeroPagesWriteNothing) {
  image_file image;
  EXPECT_TRUE(write_erased_pages(image.file(), 0));
  EXPECT_EQ(std::ferror(image.file()), 0);
  EXPECT_TRUE(image.bytes().empty());
}

// A device that takes `capacity` bytes and refuses the rest, as a full disk
// does: it notes each write it is offered, and whether anything was offered
// once it had refused.
struct full_device {
  // (Read by the device's write, which exists where fopencookie does.)
  // cppcheck-suppress unusedStructMember
  std::size_t capacity;
  std::string taken;
  std::vector<std::size_t> writes;
  bool refused = false;
  bool offered_after_refusal = false;
};

#if defined(__GLIBC__) || defined(__EMSCRIPTEN__)
constexpr const char* no_device = nullptr;

// Takes what fits of a write and says how much that was: a short count is
// the cookie stream's failure (it must not return a negative value).
ssize_t device_write(void* cookie, const char* data, std::size_t size) {
  full_device& device = *static_cast<full_device*>(cookie);
  device.offered_after_refusal = device.offered_after_refusal || device.refused;
  device.writes.push_back(size);
  const std::size_t count =
      std::min(device.capacity - device.taken.size(), size);
  device.taken.append(data, count);
  device.refused = device.refused || count < size;
  return static_cast<ssize_t>(count);
}

// `device` as an unbuffered stream, as the tool opens its image.
std::FILE* open_device(full_device& device) {
  cookie_io_functions_t calls{};
  calls.write = device_write;
  std::FILE* stream = fopencookie(&device, "w", calls);
  EXPECT_NE(stream, nullptr);
  EXPECT_EQ(std::setvbuf(stream, nullptr, _IONBF, 0), 0);
  return stream;
}
#else
constexpr const char* no_device =
    "this C library has no fopencookie, which makes a stream that fails at "
    "a chosen byte";

std::FILE* open_device(full_device& /*device*/) { return nullptr; }
#endif

TEST(WriteImage, WritesEachPageInOneWrite) {
  if (no_device != nullptr) {
    GTEST_SKIP() << no_device;
  }
  const page first = page_of(random_bytes(format::page_bytes, 5));
  const page second = page_of(random_bytes(format::page_bytes, 6));
  for (const known_model& model : known_models) {
    SCOPED_TRACE(std::string("model ") + model.option);
    full_device device{model.image_bytes, {}, {}};
    std::FILE* image = open_device(device);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(write_model_image(image, model, first, second));
    EXPECT_EQ(std::fclose(image), 0);
    EXPECT_EQ(device.writes,
              std::vector<std::size_t>(model.image_bytes / 16384, 16384));
  }
}

TEST(WriteImage, ReportsAFailureAnywhereAndWritesNothingAfterIt) {
  if (no_device != nullptr) {
    GTEST_SKIP() << no_device;
  }
  const page first = page_of(random_bytes(format::page_bytes, 3));
  const page second = page_of(random_bytes(format::page_bytes, 4));
  for (const known_model& model : known_models) {
    const std::string whole =
        expected_image(model, bytes_of(first), bytes_of(second));
    const std::size_t dumped = model.first_dump != nullptr
                                   ? model.first_page_at
                                   : model.second_page_at;
    // Where the device fills up, in bytes from the start of the image.
    const std::size_t page = format::page_bytes;
    const std::size_t capacities[] = {
        0,                                 // nothing fits
        1,                                 // inside the lead
        dumped - 1,                        // just before a dumped page
        dumped,                            // at a dumped page
        dumped + 5000,                     // inside a dumped page
        dumped + page,                     // just after it
        model.second_page_at - page + 77,  // inside the gap or lead
        model.image_bytes - 1,             // one byte short
        model.image_bytes,                 // exactly enough
    };
    for (const std::size_t capacity : capacities) {
      SCOPED_TRACE(std::string("model ") + model.option + ", room for " +
                   std::to_string(capacity) + " bytes");
      full_device device{capacity, {}, {}};
      std::FILE* image = open_device(device);
      ASSERT_NE(image, nullptr);
      const bool fits = capacity >= whole.size();
      EXPECT_EQ(write_model_image(image, model, first, second), fits);
      // (A failure of the device is the write's, tested here already.)
      (void)std::fclose(image);
      EXPECT_PRED_FORMAT2(same_bytes, device.taken, whole.substr(0, capacity));
      EXPECT_FALSE(device.offered_after_refusal);
    }
  }
}

}  // namespace
