// pageweld: writes a calculator's flash ROM image from its dumped pages.
//
// Usage: pageweld -p | -s | -4 | -z
// Reads the model's dump files from the working directory and writes the
// model's image there. Says one line and exits 0 when the image was written,
// 1 otherwise.

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "dump_reader.h"
#include "layout.h"
#include "page.h"

// Where a line cannot be said, nothing more can be reported: the results
// of the writes of the one line are not tested.

namespace {

// The longest line is "*** Could not open D84SE1.8xp for reading.\n".
constexpr std::size_t line_capacity = 64;

// Says the line `before` `file_name` `after` on `stream` in one write. The
// line is put together here rather than by the printf family, whose
// formatting machinery would be most of the WebAssembly program.
void say(std::FILE* stream, const char* before, const char* file_name,
         const char* after) {
  std::array<char, line_capacity> line{};
  for (const char* part : {before, file_name, after}) {
    std::strncat(line.data(), part, line.size() - 1 - std::strlen(line.data()));
  }
  (void)std::fputs(line.data(), stream);
}

// Reads one dump and says why when that fails; returns true on success.
bool read_dump(const char* dump_name, page& buffer) {
  switch (read_dump_page(dump_name, buffer)) {
    case dump_read_result::ok:
      return true;
    case dump_read_result::cannot_open:
      say(stderr, "*** Could not open ", dump_name, " for reading.\n");
      return false;
    case dump_read_result::cannot_read:
      say(stderr, "*** Error while reading ", dump_name, "\n");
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
    say(stderr, "*** Could not open ", image_file_name, " for output.\n");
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
    say(stderr, "*** Could not write to ", image_file_name, "\n");
    return 1;
  }
  say(stdout, "", image_file_name, " was successfully created\n");
  return 0;
}
