#include "dump_reader.h"

#include <cstdio>

dump_read_result read_dump_page(const char* file_name, page& buffer) {
  std::FILE* dump = std::fopen(file_name, "rb");
  if (dump == nullptr) {
    return dump_read_result::cannot_open;
  }
  // A failed seek would leave the read at the start of the file, so it
  // fails the read; a file that ends before the page gives a short read.
  const bool read =
      std::fseek(dump, static_cast<long>(dump_page_offset), SEEK_SET) == 0 &&
      std::fread(buffer.data(), 1, buffer.size(), dump) == buffer.size();
  // The file was only read: closing it cannot lose anything.
  (void)std::fclose(dump);
  return read ? dump_read_result::ok : dump_read_result::cannot_read;
}
