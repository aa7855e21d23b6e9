// Runs the tool under test in a fresh directory and checks its exit status,
// both output streams and every file it leaves behind, byte for byte. The
// same cases run against the tool built for every platform; where a
// platform cannot stage a case, the case says so and is skipped.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "test_util.h"
#include "tool_runner.h"

namespace {

const char usage_line[] = "pageweld [-p | -s | -4 | -z]\n";

class Pageweld : public testing::Test {
 protected:
  // Puts a dump carrying `page_bytes` under `name`; returns the whole file.
  std::string put_dump(const std::string& name, const std::string& page_bytes,
                       std::size_t trailer_size = 100) {
    std::string bytes = dump_file(page_bytes, trailer_size, seed_++);
    write_file(dir_.file(name), bytes);
    return bytes;
  }
  // A FIFO under `name`, where fifo_open_blocks().
  void put_fifo(const std::string& name) {
    ASSERT_EQ(mkfifo(dir_.file(name).c_str(), 0600), 0);
  }
  // Puts a dump for every model, so that only the arguments can fail a run.
  void put_every_dump() {
    for (const known_model& model : known_models) {
      if (model.first_dump != nullptr) {
        put_dump(model.first_dump, random_bytes(format::page_bytes, seed_++));
      }
      put_dump(model.second_dump, random_bytes(format::page_bytes, seed_++));
    }
  }
  run_result run(const std::vector<std::string>& args,
                 const run_setup& setup = {}) {
    return run_pageweld(dir_.path(), args, setup);
  }
  std::string image_of(const std::string& name) {
    return read_file(dir_.file(name));
  }
  std::vector<std::string> files() { return list_dir(dir_.path()); }

  scratch_dir dir_;
  unsigned seed_ = 100;
};

// Opening a FIFO blocks, so a run that opens one times out. Not under wine,
// which opens it at once; reading it then fails.
bool fifo_open_blocks() { return !tool().windows; }
const char fifo_skip_reason[] =
    "wine opens a FIFO without blocking, so a FIFO cannot show that the tool "
    "never opened a file";

// `out` and `err` are the lines as the tool writes them, with "\n" for the
// end of a line whatever the platform.
void expect_run(const run_result& result, int status, const std::string& out,
                const std::string& err) {
  EXPECT_FALSE(result.timed_out) << "the tool blocked: it opened a FIFO";
  EXPECT_EQ(result.exit_status, status);
  EXPECT_EQ(result.out, console_text(out));
  EXPECT_EQ(result.err, console_text(err));
}

class PageweldModel : public Pageweld,
                      public testing::WithParamInterface<known_model> {
 protected:
  // Puts the model's dumps with distinct pages; returns the image they give.
  std::string put_model_dumps(const known_model& model) {
    const std::string first = random_bytes(format::page_bytes, seed_++);
    const std::string second = random_bytes(format::page_bytes, seed_++);
    if (model.first_dump != nullptr) {
      dumps_.push_back(put_dump(model.first_dump, first, 0));
    }
    dumps_.push_back(put_dump(model.second_dump, second, 5000));
    return expected_image(model, first, second);
  }
  void expect_dumps_unchanged(const known_model& model) {
    std::size_t next = 0;
    if (model.first_dump != nullptr) {
      EXPECT_PRED_FORMAT2(same_bytes, image_of(model.first_dump),
                          dumps_[next++]);
    }
    EXPECT_PRED_FORMAT2(same_bytes, image_of(model.second_dump), dumps_[next]);
  }
  // The tool under strace, with `options` (the calls it traces or fails),
  // for the model's image alone, by the path the kernel gives for the open
  // file; strace's report goes to `log`.
  run_setup under_strace(const known_model& model, const std::string& log,
                         const std::vector<std::string>& options) const {
    run_setup setup;
    setup.wrapper = {"strace", "-f", "-qq", "-o", log};
    setup.wrapper.insert(setup.wrapper.end(), options.begin(), options.end());
    setup.wrapper.emplace_back("-P");
    setup.wrapper.push_back(
        (std::filesystem::canonical(dir_.path()) / model.image_name).string());
    // A sanitized build's leak check cannot run under ptrace, and says so.
    setup.environment = {{"ASAN_OPTIONS", "detect_leaks=0"}};
    return setup;
  }
  std::vector<std::string> dumps_;
};

TEST_P(PageweldModel, WritesTheWholeImage) {
  const known_model& model = GetParam();
  const std::string expected = put_model_dumps(model);
  expect_run(run({std::string("-") + model.option}), 0,
             std::string(model.image_name) + " was successfully created\n", "");
  EXPECT_PRED_FORMAT2(same_bytes, image_of(model.image_name), expected);
  expect_dumps_unchanged(model);
  std::vector<std::string> names{model.image_name, model.second_dump};
  if (model.first_dump != nullptr) {
    names.emplace_back(model.first_dump);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(files(), names);
}

TEST_P(PageweldModel, ReplacesAnExistingLargerImage) {
  const known_model& model = GetParam();
  const std::string expected = put_model_dumps(model);
  write_file(dir_.file(model.image_name),
             random_bytes(std::size_t{3} << 20, 9));
  expect_run(run({std::string("-") + model.option}), 0,
             std::string(model.image_name) + " was successfully created\n", "");
  EXPECT_PRED_FORMAT2(same_bytes, image_of(model.image_name), expected);
}

// A file-size limit cuts the image off inside a page: the run fails and the
// file holds exactly the bytes before the cut. A limit of the image's own
// size lets the whole image through.
TEST_P(PageweldModel, StopsAtAFileSizeLimitWithTheBytesBeforeIt) {
  const known_model& model = GetParam();
  const std::string expected = put_model_dumps(model);
  const std::size_t dumped =
      model.first_dump != nullptr ? model.first_page_at : model.second_page_at;
  const std::size_t cuts[] = {
      1000,                   // inside the lead
      dumped + 4321,          // inside a dumped page
      model.image_bytes - 1,  // one byte short
  };
  for (const std::size_t limit : cuts) {
    SCOPED_TRACE("limit of " + std::to_string(limit) + " bytes");
    run_setup setup;
    setup.file_size_limit = static_cast<long long>(limit);
    expect_run(
        run({std::string("-") + model.option}, setup), 1, "",
        std::string("*** Could not write to ") + model.image_name + "\n");
    EXPECT_PRED_FORMAT2(same_bytes, image_of(model.image_name),
                        expected.substr(0, limit));
  }

  run_setup exact;
  exact.file_size_limit = static_cast<long long>(model.image_bytes);
  expect_run(run({std::string("-") + model.option}, exact), 0,
             std::string(model.image_name) + " was successfully created\n", "");
  EXPECT_PRED_FORMAT2(same_bytes, image_of(model.image_name), expected);
}

TEST_P(PageweldModel, ReportsAnImageThatCannotBeCreated) {
  const known_model& model = GetParam();
  put_model_dumps(model);
  ASSERT_EQ(mkdir(dir_.file(model.image_name).c_str(), 0700), 0);
  const std::vector<std::string> before = files();
  expect_run(
      run({std::string("-") + model.option}), 1, "",
      std::string("*** Could not open ") + model.image_name + " for output.\n");
  EXPECT_EQ(files(), before);
  expect_dumps_unchanged(model);
}

TEST_P(PageweldModel, OpensNoDumpWhenTheImageCannotBeCreated) {
  if (!fifo_open_blocks()) {
    GTEST_SKIP() << fifo_skip_reason;
  }
  const known_model& model = GetParam();
  ASSERT_EQ(mkdir(dir_.file(model.image_name).c_str(), 0700), 0);
  if (model.first_dump != nullptr) {
    put_fifo(model.first_dump);
  }
  put_fifo(model.second_dump);
  const std::vector<std::string> before = files();
  expect_run(
      run({std::string("-") + model.option}), 1, "",
      std::string("*** Could not open ") + model.image_name + " for output.\n");
  EXPECT_EQ(files(), before);
}

TEST_P(PageweldModel, ReportsAFullDevice) {
  const known_model& model = GetParam();
  put_model_dumps(model);
  ASSERT_EQ(symlink("/dev/full", dir_.file(model.image_name).c_str()), 0);
  expect_run(run({std::string("-") + model.option}), 1, "",
             std::string("*** Could not write to ") + model.image_name + "\n");
  expect_dumps_unchanged(model);
  char target[64] = {};
  EXPECT_GT(
      readlink(dir_.file(model.image_name).c_str(), target, sizeof target - 1),
      0);
  EXPECT_STREQ(target, "/dev/full") << "the image's link was replaced";
}

// Closing the image writes out what is left of it, so a failing close must
// not be taken for success. strace makes the close of the image fail after
// it has really closed the file; it reaches a static binary too.
TEST_P(PageweldModel, ReportsAFailingCloseOfTheImage) {
  if (tool().windows) {
    GTEST_SKIP() << "wine ignores what close() of the image's host file "
                    "returns, so a failing close cannot reach a Windows "
                    "program";
  }
  if (!on_path("strace")) {
    GTEST_SKIP() << "strace is not installed";
  }
  const known_model& model = GetParam();
  const std::string expected = put_model_dumps(model);
  const run_setup setup =
      under_strace(model, "/dev/null",
                   {"-e", "trace=close", "-e", "inject=close:error=EIO"});
  expect_run(run({std::string("-") + model.option}, setup), 1, "",
             std::string("*** Could not write to ") + model.image_name + "\n");
  EXPECT_PRED_FORMAT2(same_bytes, image_of(model.image_name), expected);
}

// Each page of the image reaches the file in one write of its own, as the
// kernel sees it: no buffer splits a page or merges two. strace reports the
// writes to the image's path.
TEST_P(PageweldModel, WritesTheImageAPageAWrite) {
  if (tool().windows) {
    GTEST_SKIP() << "wine writes a Windows program's files through its own "
                    "server, so its writes are not the program's";
  }
  if (!on_path("strace")) {
    GTEST_SKIP() << "strace is not installed";
  }
  const known_model& model = GetParam();
  const std::string expected = put_model_dumps(model);
  const scratch_dir logs;
  const std::string log = logs.file("writes.txt");
  const run_setup setup =
      under_strace(model, log, {"-e", "trace=write,writev,pwrite64,pwritev"});
  expect_run(run({std::string("-") + model.option}, setup), 0,
             console_text(std::string(model.image_name) +
                          " was successfully created\n"),
             "");
  EXPECT_PRED_FORMAT2(same_bytes, image_of(model.image_name), expected);
  // Each write's result, from its line (or from its resumed half).
  std::vector<std::string> written;
  const std::string text = read_file(log);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end;
    const std::string line = text.substr(start, end - start);
    const std::size_t result = line.rfind(") = ");
    if (line.find("write") != std::string::npos &&
        result != std::string::npos) {
      written.push_back(line.substr(result + 4));
    }
    start = end + 1;
  }
  EXPECT_EQ(written,
            std::vector<std::string>(model.image_bytes / 16384, "16384"))
      << text.substr(0, 2000);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, PageweldModel,
                         testing::ValuesIn(known_models),
                         [](const testing::TestParamInfo<known_model>& info) {
                           return std::string("option_") + info.param.option;
                         });

class PageweldArgument : public Pageweld,
                         public testing::WithParamInterface<const char*> {};

TEST_P(PageweldArgument, OnlyTheSecondByteCounts) {
  const std::string arg = GetParam();
  if (static_cast<unsigned char>(arg[0]) > 0x7F && tool().arguments_are_text) {
    GTEST_SKIP() << "Node.js takes arguments as text, so a byte above 0x7F "
                    "cannot reach the program";
  }
  const std::string first = random_bytes(format::page_bytes, 1);
  const std::string second = random_bytes(format::page_bytes, 2);
  put_dump("D84SE1.8xp", first);
  put_dump("D84SE2.8xp", second);
  expect_run(run({arg}), 0, "xz.rom was successfully created\n", "");
  EXPECT_PRED_FORMAT2(same_bytes, image_of("xz.rom"),
                      expected_image(known_models[3], first, second));
}

INSTANTIATE_TEST_SUITE_P(AsZ, PageweldArgument,
                         testing::Values("-z", "/z", "xz", "zz", "\377z"));

TEST_F(Pageweld, RejectsAnyOtherArgumentsAndTouchesNoFile) {
  put_every_dump();
  const std::vector<std::string> before = files();
  const std::vector<std::vector<std::string>> bad_arguments = {
      {},     {"-z", "-z"}, {"-p", ""}, {""},   {"-"},   {"z"},   {"-P"},
      {"-Z"}, {"-S"},       {"-x"},     {"-5"}, {"-zz"}, {"--z"},
  };
  for (const std::vector<std::string>& args : bad_arguments) {
    SCOPED_TRACE(testing::PrintToString(args));
    expect_run(run(args), 1, "", usage_line);
    EXPECT_EQ(files(), before);
  }
}

// A standard stream closed when the tool starts leaves its descriptor free,
// so the image may be opened on it: no line may then reach the image. Each
// case is a TI-84 Plus Silver Edition run, its second dump present or not.
struct closed_streams_case {
  std::vector<int> closed;
  bool second_dump;
  int status;
  std::string out;
  std::string err;
};

void PrintTo(const closed_streams_case& c, std::ostream* out) {
  *out << testing::PrintToString(c.closed) << " closed, D84SE2.8xp "
       << (c.second_dump ? "present" : "missing");
}

class PageweldClosedStreams
    : public Pageweld,
      public testing::WithParamInterface<closed_streams_case> {};

TEST_P(PageweldClosedStreams, KeepsItsLineOutOfTheImage) {
  const closed_streams_case& c = GetParam();
  if (tool().windows && c.closed.size() == 3) {
    GTEST_SKIP() << "wine does not start a program whose three standard "
                    "streams are all closed: it hangs";
  }
  const std::string first = random_bytes(format::page_bytes, 1);
  const std::string second = random_bytes(format::page_bytes, 2);
  put_dump("D84SE1.8xp", first);
  if (c.second_dump) {
    put_dump("D84SE2.8xp", second);
  }
  write_file(dir_.file("xz.rom"), "an earlier image");
  run_setup setup;
  setup.closed_streams = c.closed;
  expect_run(run({"-z"}, setup), c.status, c.out, c.err);
  EXPECT_PRED_FORMAT2(
      same_bytes, image_of("xz.rom"),
      c.second_dump ? expected_image(known_models[3], first, second) : "");
}

const char made_z[] = "xz.rom was successfully created\n";
const char missing_z[] = "*** Could not open D84SE2.8xp for reading.\n";
INSTANTIATE_TEST_SUITE_P(
    EachStream, PageweldClosedStreams,
    testing::Values(closed_streams_case{{2}, false, 1, "", ""},
                    closed_streams_case{{2}, true, 0, made_z, ""},
                    closed_streams_case{{1}, false, 1, "", missing_z},
                    closed_streams_case{{1}, true, 0, "", ""},
                    closed_streams_case{{0}, false, 1, "", missing_z},
                    closed_streams_case{{0}, true, 0, made_z, ""},
                    closed_streams_case{{0, 1, 2}, false, 1, "", ""},
                    closed_streams_case{{0, 1, 2}, true, 0, "", ""}));

// Standard output a pipe whose reader has gone: the line is lost, and the run
// ends as every run does, with the status of the image it wrote.
TEST_F(Pageweld, EndsWithItsStatusWhenNothingReadsItsOutput) {
  const std::string first = random_bytes(format::page_bytes, 1);
  const std::string second = random_bytes(format::page_bytes, 2);
  put_dump("D84SE1.8xp", first);
  put_dump("D84SE2.8xp", second);
  run_setup setup;
  setup.output_unread = true;
  expect_run(run({"-z"}, setup), 0, "", "");
  EXPECT_PRED_FORMAT2(same_bytes, image_of("xz.rom"),
                      expected_image(known_models[3], first, second));
}

// A dump that is a character device is read as the system gives it: from
// /dev/zero, a page of zeros.
TEST_F(Pageweld, ReadsADumpThatIsACharacterDevice) {
  const std::string first = random_bytes(format::page_bytes, 1);
  put_dump("D84SE1.8xp", first);
  ASSERT_EQ(symlink("/dev/zero", dir_.file("D84SE2.8xp").c_str()), 0);
  expect_run(run({"-z"}), 0, "xz.rom was successfully created\n", "");
  EXPECT_PRED_FORMAT2(same_bytes, image_of("xz.rom"),
                      expected_image(known_models[3], first,
                                     std::string(format::page_bytes, '\0')));
}

// A file put in place before a run: a FIFO when `size` is negative (opening
// it blocks, so the run would time out), else that many arbitrary bytes.
struct planted_file {
  std::string name;
  long size;
};
constexpr long fifo = -1;
constexpr long whole_dump = static_cast<long>(format::smallest_dump);

struct dump_failure {
  std::string argument;
  std::vector<planted_file> planted;
  std::string message;
  std::string image_name;
};

void PrintTo(const dump_failure& c, std::ostream* out) {
  *out << c.argument << " with";
  if (c.planted.empty()) {
    *out << " no dump";
  }
  for (const planted_file& f : c.planted) {
    *out << ' ' << f.name
         << (f.size == fifo ? " (FIFO)"
                            : " (" + std::to_string(f.size) + " bytes)");
  }
}

class PageweldDumpFailure : public Pageweld,
                            public testing::WithParamInterface<dump_failure> {};

TEST_P(PageweldDumpFailure, ReportsTheFirstFailingDumpAndLeavesAnEmptyImage) {
  const dump_failure& c = GetParam();
  const bool plants_a_fifo =
      std::any_of(c.planted.begin(), c.planted.end(),
                  [](const planted_file& f) { return f.size == fifo; });
  if (plants_a_fifo && !fifo_open_blocks()) {
    GTEST_SKIP() << fifo_skip_reason;
  }
  std::vector<std::string> names{c.image_name};
  for (const planted_file& f : c.planted) {
    if (f.size == fifo) {
      put_fifo(f.name);
    } else {
      write_file(dir_.file(f.name),
                 random_bytes(static_cast<std::size_t>(f.size), seed_++));
    }
    names.push_back(f.name);
  }
  write_file(dir_.file(c.image_name), "an earlier image");

  expect_run(run({c.argument}), 1, "", c.message);
  EXPECT_PRED_FORMAT2(same_bytes, image_of(c.image_name), "");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(files(), names) << "a dump was created or removed";
}

INSTANTIATE_TEST_SUITE_P(
    MissingOrShort, PageweldDumpFailure,
    testing::Values(
        dump_failure{
            "-p", {}, "*** Could not open D83BE2.8xp for reading.\n", "xp.rom"},
        dump_failure{"-s",
                     {{"D83BE2.8xp", whole_dump}},
                     "*** Could not open D83SE2.8xp for reading.\n",
                     "xs.rom"},
        dump_failure{"-4",
                     {{"D84BE2.8xp", whole_dump}},
                     "*** Could not open D84BE1.8xp for reading.\n",
                     "x4.rom"},
        dump_failure{"-4",
                     {{"D84BE2.8xp", fifo}},
                     "*** Could not open D84BE1.8xp for reading.\n",
                     "x4.rom"},
        dump_failure{"-4",
                     {{"D84BE1.8xp", whole_dump}},
                     "*** Could not open D84BE2.8xp for reading.\n",
                     "x4.rom"},
        dump_failure{"-z",
                     {{"D84SE1.8xp", whole_dump}},
                     "*** Could not open D84SE2.8xp for reading.\n",
                     "xz.rom"},
        dump_failure{"-p",
                     {{"D83BE2.8xp", 0}},
                     "*** Error while reading D83BE2.8xp\n",
                     "xp.rom"},
        dump_failure{"-p",
                     {{"D83BE2.8xp", 73}},
                     "*** Error while reading D83BE2.8xp\n",
                     "xp.rom"},
        dump_failure{"-s",
                     {{"D83SE2.8xp", 74}},
                     "*** Error while reading D83SE2.8xp\n",
                     "xs.rom"},
        dump_failure{"-s",
                     {{"D83SE2.8xp", whole_dump - 1}},
                     "*** Error while reading D83SE2.8xp\n",
                     "xs.rom"},
        dump_failure{
            "-z",
            {{"D84SE1.8xp", whole_dump - 1}, {"D84SE2.8xp", whole_dump}},
            "*** Error while reading D84SE1.8xp\n",
            "xz.rom"},
        dump_failure{"-z",
                     {{"D84SE1.8xp", whole_dump - 1}, {"D84SE2.8xp", fifo}},
                     "*** Error while reading D84SE1.8xp\n",
                     "xz.rom"},
        dump_failure{"-4",
                     {{"D84BE1.8xp", whole_dump}, {"D84BE2.8xp", 100}},
                     "*** Error while reading D84BE2.8xp\n",
                     "x4.rom"}));

}  // namespace
