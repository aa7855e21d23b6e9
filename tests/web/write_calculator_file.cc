// Usage: write_calculator_file OUT PAGE
// Writes OUT as link software writes a TI-84 Plus program variable, with
// libtifiles2: one program whose data is the 16,384 bytes of the file PAGE,
// so that the page stands at byte 74 of OUT, as in a dump. For the page's
// tests, which check that such files pass its check of calculator files.

// ticonv.h, which tifiles.h includes, uses C's restrict, which C++ spells
// otherwise.
#define restrict __restrict
#include <tifiles.h>
#undef restrict

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  constexpr std::size_t page_bytes = 16384;
  constexpr unsigned char program_type = 0x05;
  if (argc != 3) {
    std::fputs("usage: write_calculator_file OUT PAGE\n", stderr);
    return 2;
  }
  std::ifstream page_file(argv[2], std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(page_file)),
                         std::istreambuf_iterator<char>());
  if (!page_file.is_open() || page.size() != page_bytes) {
    std::fprintf(stderr, "%s does not hold %zu bytes\n", argv[2], page_bytes);
    return 1;
  }
  tifiles_library_init();
  FileContent* content = tifiles_content_create_regular(CALC_TI84P);
  // A program's data begins with its length, little-endian.
  VarEntry* entry = tifiles_ve_create_alloc_data(page_bytes + 2);
  std::strcpy(entry->name, "DUMP");
  entry->type = program_type;
  entry->size = page_bytes + 2;
  entry->data[0] = page_bytes & 0xFF;
  entry->data[1] = page_bytes >> 8;
  std::memcpy(entry->data + 2, page.data(), page_bytes);
  tifiles_content_add_entry(content, entry);
  const int error = tifiles_file_write_regular(argv[1], content, nullptr);
  tifiles_content_delete_regular(content);
  tifiles_library_exit();
  if (error != 0) {
    std::fprintf(stderr, "libtifiles2 could not write %s (error %d)\n", argv[1],
                 error);
    return 1;
  }
  return 0;
}
