#ifndef PAGEWELD_TEST_UTIL_H_
#define PAGEWELD_TEST_UTIL_H_

// Shared by the tests, on every platform: scratch directories, whole files
// and the known image layouts.

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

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
// A dump file carrying `page_bytes`: a header of `dump_page_offset` arbitrary
// bytes, the page, then `trailer_size` arbitrary bytes.
std::string dump_file(const std::string& page_bytes, std::size_t trailer_size,
                      unsigned seed);

// Where each model's pages stand, written down independently of the tool's
// own table. A first_page of -1 means the model has one dump only.
struct known_model {
  char option;
  const char* image_name;
  int pages;
  const char* first_dump;
  int first_page;
  const char* second_dump;
  int second_page;
};
extern const known_model known_models[4];
void PrintTo(const known_model& model, std::ostream* out);  // for gtest

// The image that `model` must give for these dumped pages.
std::string expected_image(const known_model& model, const std::string& first,
                           const std::string& second);

#endif  // PAGEWELD_TEST_UTIL_H_
