// pageweld: writes a calculator's flash ROM image from its dumped pages.
//
// Usage: pageweld -p | -s | -4 | -z
// Reads the model's dump files from the working directory and writes the
// model's image there. Says one line and exits 0 when the image was written,
// 1 otherwise.

#include <cstdio>
#include <cstring>

#include "dump_reader.h"
#include "layout.h"
#include "page.h"

// Where a line cannot be said, nothing more can be reported: the results
// of the writes of the one line are not tested.

namespace {

// Reads one dump and says why when that fails; returns true on success.
bool read_dump(const char* dump_name, page& buffer) {
  switch (read_dump_page(dump_name, buffer)) {
    case dump_read_result::ok:
      return true;
    case dump_read_result::cannot_open:
      (void)std::fprintf(stderr, "*** Could not open %s for reading.\n",
                         dump_name);
      return false;
    case dump_read_result::cannot_read:
      (void)std::fprintf(stderr, "*** Error while reading %s\n", dump_name);
      return false;
  }
  return false;
}

enum class fill_result { filled, dump_failed, write_failed };

// Reads the dumps of `profile` and writes its image to `image`. A dump that
// fails is said here; a failed write is the caller's to say, as a failed
// close is. Both pages are read before the first byte of the image is
// written.
fill_result fill_image(std::FILE* image, const model_profile& profile) {
  page first_page;
  page second_page;
  const page* first = nullptr;
  if (has_first_dump(profile)) {
    if (!read_dump(profile.first_dump, first_page)) {
      return fill_result::dump_failed;
    }
    first = &first_page;
  }
  if (!read_dump(profile.second_dump, second_page)) {
    return fill_result::dump_failed;
  }
  return write_image(image, profile, first, second_page)
             ? fill_result::filled
             : fill_result::write_failed;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Only the second byte of the argument counts: -z, /z and xz are alike.
  const model_profile* profile = nullptr;
  if (argc == 2 && std::strlen(argv[1]) == 2) {
    profile = find_model_profile(argv[1][1]);
  }
  if (profile == nullptr) {
    (void)std::fputs("pageweld [-p | -s | -4 | -z]\n", stderr);
    return 1;
  }
  char image_file_name[] = "x?.rom";
  image_file_name[1] = profile->option;
  // The image is created before any dump is touched, so that an image that
  // cannot be created is reported first. Unbuffered, each page reaches the
  // file in one write of its own.
  std::FILE* image = std::fopen(image_file_name, "wb");
  if (image != nullptr && std::setvbuf(image, nullptr, _IONBF, 0) != 0) {
    (void)std::fclose(image);
    image = nullptr;
  }
  if (image == nullptr) {
    (void)std::fprintf(stderr, "*** Could not open %s for output.\n",
                       image_file_name);
    return 1;
  }
  const fill_result filled = fill_image(image, *profile);
  // A close that fails means the image may not have reached the disk in
  // full.
  const bool closed = std::fclose(image) == 0;
  if (filled == fill_result::dump_failed) {
    return 1;
  }
  if (filled == fill_result::write_failed || !closed) {
    (void)std::fprintf(stderr, "*** Could not write to %s\n", image_file_name);
    return 1;
  }
  (void)std::printf("%s was successfully created\n", image_file_name);
  return 0;
}
