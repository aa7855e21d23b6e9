// pageweld: writes a calculator's flash ROM image from its dumped pages.
//
// Usage: pageweld -p | -s | -4 | -z
// Reads the model's dump files from the working directory and writes the
// model's image there. Says one line and exits 0 when the image was written,
// 1 otherwise.

#include <cstring>
#include <fstream>
#include <ios>
#include <iostream>
#include <string>

#include "dump_reader.h"
#include "layout.h"
#include "page.h"

namespace {

// Reads one dump and says why when that fails; returns true on success.
bool read_dump(const char* dump_name, page& buffer) {
  switch (read_dump_page(dump_name, buffer)) {
    case dump_read_result::ok:
      return true;
    case dump_read_result::cannot_open:
      std::cerr << "*** Could not open " << dump_name << " for reading.\n";
      return false;
    case dump_read_result::cannot_read:
      std::cerr << "*** Error while reading " << dump_name << "\n";
      return false;
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Only the second byte of the argument counts: -z, /z and xz are alike.
  const model_profile* profile = nullptr;
  if (argc == 2 && std::strlen(argv[1]) == 2) {
    profile = find_model_profile(argv[1][1]);
  }
  if (profile == nullptr) {
    std::cerr << "pageweld [-p | -s | -4 | -z]\n";
    return 1;
  }

  std::string image_file_name = "x?.rom";
  image_file_name[1] = profile->option;

  // The image is created before any dump is touched, so that an image that
  // cannot be created is reported first.
  std::ofstream image(image_file_name,
                      std::ios::out | std::ios::binary | std::ios::trunc);
  if (!image) {
    std::cerr << "*** Could not open " << image_file_name << " for output.\n";
    return 1;
  }

  // Both pages are read before the first byte of the image is written.
  page first_page;
  page second_page;
  const page* first = nullptr;
  if (has_first_dump(*profile)) {
    if (!read_dump(profile->first_dump, first_page)) {
      return 1;
    }
    first = &first_page;
  }
  if (!read_dump(profile->second_dump, second_page)) {
    return 1;
  }

  // Closing writes out whatever the stream still holds, so a close that
  // fails means the image may not have reached the disk in full.
  const bool written = write_image(image, *profile, first, second_page);
  image.close();
  if (!written || image.fail()) {
    std::cerr << "*** Could not write to " << image_file_name << "\n";
    return 1;
  }
  std::cout << image_file_name << " was successfully created\n";
  return 0;
}
