#ifndef PAGEWELD_TEST_UTIL_H_
#define PAGEWELD_TEST_UTIL_H_

// Shared by the tests: scratch directories, whole files, the known image
// layouts, and running the built tool.

#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// A fresh empty directory, removed with its contents when the object dies.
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
bool file_exists(const std::string& path);  // without following links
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

struct run_result {
  int exit_status = -1;  // -1 when the tool did not exit by itself
  bool timed_out = false;
  std::string out;
  std::string err;
};

struct run_setup {
  long long file_size_limit = -1;  // bytes; -1 for none
  std::vector<std::pair<std::string, std::string>> environment;
};

// Runs the built tool with `args` in `working_dir`, standard input empty,
// and kills it when it has not ended within ten seconds (a tool blocked
// opening a FIFO, for instance).
run_result run_pageweld(const std::string& working_dir,
                        const std::vector<std::string>& args,
                        const run_setup& setup = {});

#endif  // PAGEWELD_TEST_UTIL_H_
