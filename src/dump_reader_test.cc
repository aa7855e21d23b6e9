#include "dump_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "page.h"
#include "test_util.h"

namespace {

struct sized_dump {
  std::size_t file_size;
  dump_read_result expected;
};

// The page is bytes 74 to 16,457: a file must reach its end, and may go on.
const sized_dump sized_dumps[] = {
    {0, dump_read_result::cannot_read},      // empty
    {73, dump_read_result::cannot_read},     // ends inside the header
    {74, dump_read_result::cannot_read},     // ends where the page begins
    {16457, dump_read_result::cannot_read},  // one byte short of the page
    {16458, dump_read_result::ok},           // ends with the page
    {16459, dump_read_result::ok},           // one byte after it
    {49152, dump_read_result::ok},           // three pages long
};

TEST(ReadDumpPage, TakesThePageAtItsOffsetWhateverSurroundsIt) {
  for (const sized_dump& c : sized_dumps) {
    SCOPED_TRACE("file of " + std::to_string(c.file_size) + " bytes");
    const scratch_dir dir;
    const std::string bytes = random_bytes(c.file_size, 7);
    write_file(dir.file("D.8xp"), bytes);

    page buffer{};
    ASSERT_EQ(read_dump_page(dir.file("D.8xp").c_str(), buffer), c.expected);
    if (c.expected == dump_read_result::ok) {
      EXPECT_PRED_FORMAT2(
          same_bytes, std::string(buffer.data(), buffer.size()),
          bytes.substr(format::page_offset, format::page_bytes));
    }
    EXPECT_PRED_FORMAT2(same_bytes, read_file(dir.file("D.8xp")), bytes)
        << "the dump was changed";
  }
}

TEST(ReadDumpPage, AbsentFileCannotBeOpenedAndIsNotCreated) {
  const scratch_dir dir;
  page buffer{};
  EXPECT_EQ(read_dump_page(dir.file("D84SE1.8xp").c_str(), buffer),
            dump_read_result::cannot_open);
  EXPECT_TRUE(list_dir(dir.path()).empty());
}

}  // namespace
