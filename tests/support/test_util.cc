/*
 * Gives the tests their files, their data and their expected results. Scratch directories hold
 * what a test writes, seeded generators build pages and the dumps around them, and expected_image
 * lays the same pages into a blank image at the offsets in known_models. A result can then be held
 * against that image with same_bytes, which reports a mismatch by its position and a short hex
 * excerpt.
 */
#include "test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <random>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

// A name nobody else is using: create_directory says false for one that
// exists, so another name is tried.
scratch_dir::scratch_dir() {
  std::random_device entropy;
  std::error_code error;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = "pageweld-" + std::to_string(entropy()) + "-" +
                             std::to_string(entropy());
    const fs::path candidate = fs::temp_directory_path(error) / name;
    // Creating the directory is itself the test for a free name, so two programs running at once
    // cannot both take it. The check of `error` comes first because a failed temp_directory_path
    // returns an empty path, which would put the directory in the current one.
    if (!error && fs::create_directory(candidate, error)) {
      path_ = candidate.string();
      return;
    }
  }
  // Nothing a test would write could then be kept apart from other files.
  std::cerr << "cannot make a scratch directory: " << error.message() << "\n";
  std::abort();
}

scratch_dir::~scratch_dir() {
  std::error_code ignored;
  // The overload with an error code reports failure without throwing, as a destructor must not let
  // an exception out.
  fs::remove_all(path_, ignored);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // EXPECT, since ASSERT needs a function returning void. After a failure the caller still gets an
  // empty string and runs on.
  EXPECT_TRUE(in) << "cannot open " << path;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closed before the check, so that an error in flushing the last buffered bytes is seen too.
  out.close();
  ASSERT_TRUE(out) << "cannot write " << path;
}

std::vector<std::string> list_dir(const std::string& path) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no specified order; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

std::string random_bytes(std::size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  // The distribution is over int because the standard does not allow character types. Its
  // algorithm is left to the library, so the bytes for a seed may differ between platforms.
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(count, '\0');
  for (char& c : bytes) {
    c = static_cast<char>(byte(generator));
  }
  return bytes;
}

std::string dump_file(const std::string& page, std::size_t trailer_size,
                      unsigned seed) {
  // The trailer takes the next seed so that it does not repeat the header. With a full page and no
  // trailer the result is 74 + 16,384 = 16,458 bytes, the smallest dump.
  return random_bytes(format::page_offset, seed) + page +
         random_bytes(trailer_size, seed + 1);
}

namespace {

// The bytes of `bytes` from a few before `at` to a few after it, in hex,
// with the one at `at` in brackets, or "[end]" where `bytes` ends there.
std::string bytes_around(const std::string& bytes, std::size_t at) {
  constexpr std::size_t context = 4;
  // Clamped at both ends: `at` 10 in a long string shows bytes 6 to 14, and `at` 2 starts from
  // byte 0 instead of wrapping below zero.
  const std::size_t from = at < context ? 0 : at - context;
  const std::size_t to = std::min(bytes.size(), at + context + 1);
  std::ostringstream out;
  out << "from byte " << from << ":" << std::hex << std::setfill('0');
  for (std::size_t i = from; i < to; ++i) {
    // Through unsigned char, or a byte such as 0xff could turn negative and print as ffffffff.
    const int value = static_cast<unsigned char>(bytes[i]);
    out << (i == at ? " [" : " ") << std::setw(2) << value
        << (i == at ? "]" : "");
  }
  if (at >= bytes.size()) {
    out << " [end]";
  }
  return out.str();
}

}  // namespace

testing::AssertionResult same_bytes(const char* actual_expression,
                                    const char* expected_expression,
                                    const std::string& actual,
                                    const std::string& expected) {
  if (actual == expected) {
    return testing::AssertionSuccess();
  }
  // The form with four iterators stops at the end of the shorter string, so when one is a prefix
  // of the other, `at` is the shorter length and its excerpt ends in "[end]". Offset 40,000 is
  // reported as page 2, byte 7,232.
  const auto difference = std::mismatch(actual.begin(), actual.end(),
                                        expected.begin(), expected.end());
  const auto at = static_cast<std::size_t>(difference.first - actual.begin());
  return testing::AssertionFailure()
         << actual_expression << " is not " << expected_expression
         << ": lengths " << actual.size() << " and " << expected.size()
         << ", first difference at byte " << at << " (page "
         << at / format::page_bytes << ", byte " << at % format::page_bytes
         << " of it)\n  actual   " << bytes_around(actual, at)
         << "\n  expected " << bytes_around(expected, at);
}

// Written from each model's page numbers: page n starts at n * 16,384.
const known_model known_models[4] = {
    {'p', "xp.rom", 524288, nullptr, 0, "D83BE2.8xp", 507904},
    {'s', "xs.rom", 2097152, nullptr, 0, "D83SE2.8xp", 2080768},
    {'4', "x4.rom", 1048576, "D84BE1.8xp", 770048, "D84BE2.8xp", 1032192},
    {'z', "xz.rom", 2097152, "D84SE1.8xp", 1818624, "D84SE2.8xp", 2080768},
};

void PrintTo(const known_model& model, std::ostream* out) {
  *out << "model " << model.option;
}

std::string expected_image(const known_model& model, const std::string& first,
                           const std::string& second) {
  // Bytes outside the dumped pages stay 0xff. Each replace swaps as many bytes as it puts in, so
  // the length holds as long as the page fits: for model p, 507,904 + 16,384 ends exactly at
  // 524,288.
  std::string image(model.image_bytes, '\xff');
  if (model.first_dump != nullptr) {
    image.replace(model.first_page_at, first.size(), first);
  }
  image.replace(model.second_page_at, second.size(), second);
  return image;
}
