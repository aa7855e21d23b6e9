#include "test_util.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <thread>

#include "dump_reader.h"
#include "page.h"

namespace fs = std::filesystem;

scratch_dir::scratch_dir() {
  std::string pattern =
      (fs::temp_directory_path() / "pageweld-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a scratch directory";
  }
  path_ = pattern;
}

scratch_dir::~scratch_dir() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot open " << path;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  ASSERT_TRUE(out) << "cannot write " << path;
}

bool file_exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> list_dir(const std::string& path) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string random_bytes(std::size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(count, '\0');
  for (char& c : bytes) {
    c = static_cast<char>(byte(generator));
  }
  return bytes;
}

std::string dump_file(const std::string& page_bytes, std::size_t trailer_size,
                      unsigned seed) {
  return random_bytes(dump_page_offset, seed) + page_bytes +
         random_bytes(trailer_size, seed + 1);
}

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
  std::string image(static_cast<std::size_t>(model.pages) * page_size, '\xff');
  if (model.first_page >= 0) {
    image.replace(static_cast<std::size_t>(model.first_page) * page_size,
                  page_size, first);
  }
  image.replace(static_cast<std::size_t>(model.second_page) * page_size,
                page_size, second);
  return image;
}

namespace {

// In the child, between fork and exec: everything the run needs, or exit 127.
[[noreturn]] void exec_tool(const std::string& working_dir,
                            const std::vector<std::string>& args,
                            const run_setup& setup, const std::string& out_path,
                            const std::string& err_path) {
  const int in = open("/dev/null", O_RDONLY);
  const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
      dup2(err, 2) < 0 || chdir(working_dir.c_str()) != 0) {
    _exit(127);
  }
  if (setup.file_size_limit >= 0) {
    // Ignored, a write past the limit fails instead of killing the tool.
    (void)signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(setup.file_size_limit),
                       static_cast<rlim_t>(setup.file_size_limit)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
      _exit(127);
    }
  }
  for (const auto& [name, value] : setup.environment) {
    setenv(name.c_str(), value.c_str(), 1);
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(PAGEWELD_BINARY));
  for (const std::string& arg : args) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  execv(PAGEWELD_BINARY, argv.data());
  _exit(127);
}

}  // namespace

run_result run_pageweld(const std::string& working_dir,
                        const std::vector<std::string>& args,
                        const run_setup& setup) {
  const scratch_dir streams;
  const std::string out_path = streams.file("out");
  const std::string err_path = streams.file("err");
  run_result result;
  const pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    return result;
  }
  if (child == 0) {
    exec_tool(working_dir, args, setup, out_path, err_path);
  }

  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      result.timed_out = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (!result.timed_out && WIFEXITED(status)) {
    result.exit_status = WEXITSTATUS(status);
  }
  result.out = read_file(out_path);
  result.err = read_file(err_path);
  return result;
}
