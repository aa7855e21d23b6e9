#ifndef PAGEWELD_TOOL_RUNNER_H_
#define PAGEWELD_TOOL_RUNNER_H_

// Runs the tool under test as a user would, for the end-to-end tests. Built
// for the machine that runs the tests, whatever platform the tool is built
// for: the tool is started through its launcher (wine, qemu) when it needs
// one.

#include <string>
#include <utility>
#include <vector>

// The tool under test, as the build sets it in the environment:
// PAGEWELD_TOOL, the path of the binary; PAGEWELD_LAUNCHER, the words that
// run it, separated by spaces (empty for a native binary); and
// PAGEWELD_TOOL_SYSTEM, the system it is built for ("Windows", "Linux",
// "Emscripten" for the Node.js command).
struct tool_under_test {
  std::string path;
  std::vector<std::string> launcher;
  bool windows = false;
  // Node.js hands a program its arguments as text, so a byte that is not
  // UTF-8 never reaches it.
  bool arguments_are_text = false;
};

// Read from the environment once; the test program stops when PAGEWELD_TOOL
// is not set.
const tool_under_test& tool();

// `text` as the tool writes it to a console: on Windows each "\n" becomes
// "\r\n", since the text streams translate it there.
std::string console_text(const std::string& text);

// True when `program` is an executable file in a directory of PATH.
bool on_path(const std::string& program);

struct run_result {
  int exit_status = -1;  // -1 when the tool did not exit by itself
  bool timed_out = false;
  std::string out;
  std::string err;
};

struct run_setup {
  long long file_size_limit = -1;  // bytes; -1 for none
  // A command that runs the launcher and the tool, strace for instance.
  std::vector<std::string> wrapper;
  std::vector<std::pair<std::string, std::string>> environment;
  // Standard streams (0, 1, 2) that the tool starts with closed.
  std::vector<int> closed_streams;
  // Standard output a pipe whose reader has gone before the tool starts.
  bool output_unread = false;
};

// Runs the tool with `args` in `working_dir`, standard input empty, with the
// default action for every signal a shell leaves so, and kills it when it has
// not ended within ten seconds (a tool blocked opening a FIFO, for instance).
run_result run_pageweld(const std::string& working_dir,
                        const std::vector<std::string>& args,
                        const run_setup& setup = {});

#endif  // PAGEWELD_TOOL_RUNNER_H_
