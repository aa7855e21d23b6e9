#ifndef PAGEWELD_TEST_UTIL_H_
#define PAGEWELD_TEST_UTIL_H_

// Shared by the unit tests and the end-to-end tests, on every platform:
// the file format as the tests know it, the known image layouts, scratch
// directories, whole files, dump files, and a comparison of large byte
// strings. Nothing here comes from the tool's own headers, so that a wrong
// number in the tool cannot move the tests' expectations with it.

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

// The file format, written down from its definition.
namespace format {
constexpr std::size_t page_bytes = 16384;     // a page of flash
constexpr std::size_t page_offset = 74;       // where a dump's page begins
constexpr std::size_t smallest_dump = 16458;  // the shortest dump accepted
static_assert(smallest_dump == page_offset + page_bytes);
}  // namespace format

// Where each model's pages stand in its image, in bytes.
struct known_model {
  char option;
  const char* image_name;
  std::size_t image_bytes;
  const char* first_dump;     // null for the models with one dump
  std::size_t first_page_at;  // the first dumped page's first byte
  const char* second_dump;
  std::size_t second_page_at;  // the second dumped page's first byte
};
extern const known_model known_models[4];
void PrintTo(const known_model& model, std::ostream* out);  // for gtest

// The image that `model` must give for these dumped pages.
std::string expected_image(const known_model& model, const std::string& first,
                           const std::string& second);

// A fresh empty directory, removed with its contents when the object dies.
// The test program stops when none can be made.
class scratch_dir {
 public:
  scratch_dir();
  ~scratch_dir();
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The whole content of the file at `path`; fails the test when it cannot.
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);
// The names in directory `path`, sorted.
std::vector<std::string> list_dir(const std::string& path);

// `count` pseudo-random bytes, the same for the same seed.
std::string random_bytes(std::size_t count, unsigned seed);
// A dump file carrying `page`: a header of 74 arbitrary bytes, the page,
// then `trailer_size` arbitrary bytes.
std::string dump_file(const std::string& page, std::size_t trailer_size,
                      unsigned seed);

// For EXPECT_PRED_FORMAT2(same_bytes, actual, expected): passes when the two
// hold the same bytes. Otherwise it says both lengths and where they first
// differ (the offset, its page, and a few bytes on each side), never the
// whole strings, which can be images of megabytes.
testing::AssertionResult same_bytes(const char* actual_expression,
                                    const char* expected_expression,
                                    const std::string& actual,
                                    const std::string& expected);

#endif  // PAGEWELD_TEST_UTIL_H_
