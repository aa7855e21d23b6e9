#ifndef PAGEWELD_DUMP_READER_H_
#define PAGEWELD_DUMP_READER_H_

#include <cstddef>

#include "page.h"

// A dump file is a program-variable file (.8xp) that carries one page of
// flash at this offset. Its headers and anything after the page are ignored.
constexpr std::size_t dump_page_offset = 74;

enum class dump_read_result { ok, cannot_open, cannot_read };

// Reads the page of the dump file `file_name` into `buffer`.
// Returns ok with the page in `buffer`; cannot_open when the file cannot be
// opened for reading (it is never created); cannot_read when the file ends
// before the page does or reading fails, and `buffer` is then unspecified.
// The file is opened, read and closed within the call and never modified.
[[nodiscard]] dump_read_result read_dump_page(const char* file_name,
                                              page& buffer);

#endif  // PAGEWELD_DUMP_READER_H_
