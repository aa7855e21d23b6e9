#include "tool_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>

#include "test_util.h"

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

// Splits on whitespace alone: "qemu-arm -L /lib" gives three words. Quotes mean nothing here, so
// no word can contain a space, and blank text gives an empty vector.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> result;
  for (std::string word; in >> word;) {
    result.push_back(word);
  }
  return result;
}

tool_under_test tool_from_environment() {
  tool_under_test t;
  t.path = environment("PAGEWELD_TOOL");
  if (t.path.empty()) {
    std::cerr << "PAGEWELD_TOOL must name the binary under test\n";
    std::exit(2);
  }
  // Each run starts in a directory of its own.
  t.path = std::filesystem::absolute(t.path).string();
  t.launcher = words(environment("PAGEWELD_LAUNCHER"));
  const std::string system = environment("PAGEWELD_TOOL_SYSTEM");
  t.windows = system == "Windows";
  t.arguments_are_text = system == "Emscripten";
  return t;
}

// In the child, between fork and exec: everything the run needs, or exit 127.
[[noreturn]] void exec_tool(const std::string& working_dir,
                            const std::vector<std::string>& command,
                            const run_setup& setup, const std::string& out_path,
                            const std::string& err_path, int unread_pipe) {
  const int in = open("/dev/null", O_RDONLY);
  const int out = unread_pipe >= 0 ? unread_pipe
                                   : open(out_path.c_str(),
                                          O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
      dup2(err, 2) < 0 || chdir(working_dir.c_str()) != 0) {
    _exit(127);
  }
  for (const int stream : setup.closed_streams) {
    (void)close(stream);
  }
  // As a shell starts a command, whatever the test runner ignores.
  (void)signal(SIGPIPE, SIG_DFL);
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
  argv.reserve(command.size() + 1);
  for (const std::string& word : command) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

}  // namespace

const tool_under_test& tool() {
  static const tool_under_test the_tool = tool_from_environment();
  return the_tool;
}

std::string console_text(const std::string& text) {
  if (!tool().windows) {
    return text;
  }
  std::string translated;
  for (const char c : text) {
    if (c == '\n') {
      translated += '\r';
    }
    translated += c;
  }
  return translated;
}

bool on_path(const std::string& program) {
  std::istringstream path(environment("PATH"));
  for (std::string candidate; std::getline(path, candidate, ':');) {
    candidate.append("/").append(program);
    if (access(candidate.c_str(), X_OK) == 0) {
      return true;
    }
  }
  return false;
}

run_result run_pageweld(const std::string& working_dir,
                        const std::vector<std::string>& args,
                        const run_setup& setup) {
  std::vector<std::string> command = setup.wrapper;
  command.insert(command.end(), tool().launcher.begin(), tool().launcher.end());
  command.push_back(tool().path);
  command.insert(command.end(), args.begin(), args.end());

  const scratch_dir streams;
  const std::string out_path = streams.file("out");
  const std::string err_path = streams.file("err");
  run_result result;
  // A pipe whose read end is closed before the tool starts.
  int unread_pipe = -1;
  if (setup.output_unread) {
    int ends[2] = {-1, -1};
    if (pipe(ends) != 0) {
      ADD_FAILURE() << "pipe failed";
      return result;
    }
    (void)close(ends[0]);
    unread_pipe = ends[1];
  }
  const pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    return result;
  }
  if (child == 0) {
    exec_tool(working_dir, command, setup, out_path, err_path, unread_pipe);
  }
  if (unread_pipe >= 0) {
    (void)close(unread_pipe);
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
  if (!setup.output_unread) {
    result.out = read_file(out_path);
  }
  result.err = read_file(err_path);
  return result;
}
