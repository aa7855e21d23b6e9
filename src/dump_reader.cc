#include "dump_reader.h"

#include <fstream>
#include <ios>

dump_read_result read_dump_page(const char* file_name, page& buffer) {
  std::ifstream dump(file_name, std::ios::in | std::ios::binary);
  if (!dump) {
    return dump_read_result::cannot_open;
  }
  // A failed seek fails the stream, and the read then fails too.
  dump.seekg(static_cast<std::streamoff>(dump_page_offset));
  dump.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  if (!dump) {
    return dump_read_result::cannot_read;
  }
  return dump_read_result::ok;
}
