/*
 * Gives the tests their scratch directories, whole-file reads and writes, repeatable random data
 * and the image each model should give. A typical test makes a scratch_dir, fills it with
 * dump_file data through write_file, runs the code under test and compares read_file with
 * expected_image. That expected image is built from known_models alone, never from the tool's own
 * profiles, so a mistake in either table shows up as a difference.
 */
#include "test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <system_error>

#include "dump_reader.h"
#include "page.h"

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
    // When there is no temporary directory, `candidate` is a bare relative name, and testing
    // `error` first keeps it from being created in the working directory. Each attempt resets
    // `error`.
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
  fs::remove_all(path_, ignored);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot open " << path;
  std::ostringstream content;
  // An empty file sets the fail bit on `content`, but str() still gives the right empty string. A
  // file that did not open also ends as an empty string, after the failure is recorded.
  content << in.rdbuf();
  return content.str();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closed before the check, so that a failed flush is caught. ASSERT_TRUE leaves only this
  // function; the calling test goes on.
  out.close();
  ASSERT_TRUE(out) << "cannot write " << path;
}

std::vector<std::string> list_dir(const std::string& path) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives names in no particular order.
  std::sort(names.begin(), names.end());
  return names;
}

std::string random_bytes(std::size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  // Draws int because the standard does not allow char as the distribution's type.
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(count, '\0');
  for (char& c : bytes) {
    c = static_cast<char>(byte(generator));
  }
  return bytes;
}

std::string dump_file(const std::string& page_bytes, std::size_t trailer_size,
                      unsigned seed) {
  // The trailer's seed differs from the header's, so the two do not repeat each other. With a
  // 16,384-byte page and a trailer of 100, the file has 74 + 16,384 + 100 = 16,558 bytes.
  return random_bytes(dump_page_offset, seed) + page_bytes +
         random_bytes(trailer_size, seed + 1);
}

// Page numbers count from 0, so second_page is pages - 1. They match the tool's run lengths: for
// '4', 47 erased pages put the first dump at 47, and 47 + 1 + 15 = 63. Tests use index 3 as 'z',
// so the order matters.
const known_model known_models[4] = {
    {'p', "xp.rom", 32, nullptr, -1, "D83BE2.8xp", 31},
    {'s', "xs.rom", 128, nullptr, -1, "D83SE2.8xp", 127},
    {'4', "x4.rom", 64, "D84BE1.8xp", 47, "D84BE2.8xp", 63},
    {'z', "xz.rom", 128, "D84SE1.8xp", 111, "D84SE2.8xp", 127},
};

void PrintTo(const known_model& model, std::ostream* out) {
  *out << "model " << model.option;
}

std::string expected_image(const known_model& model, const std::string& first,
                           const std::string& second) {
  // Starts fully erased, then overlays the dumped pages. Each must hold exactly page_size bytes,
  // or replace would change the image's length. For '4' the second page starts at 63 * 16,384 =
  // 1,032,192.
  std::string image(static_cast<std::size_t>(model.pages) * page_size, '\xff');
  if (model.first_page >= 0) {
    image.replace(static_cast<std::size_t>(model.first_page) * page_size,
                  page_size, first);
  }
  image.replace(static_cast<std::size_t>(model.second_page) * page_size,
                page_size, second);
  return image;
}
