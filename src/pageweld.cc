// pageweld: writes a calculator's flash ROM image from its dumped pages.
//
// Usage: pageweld -p | -s | -4 | -z
// Reads the model's dump files from the working directory and writes the
// model's image there. Says one line and exits 0 when the image was written,
// 1 otherwise.

#include <array>
#include <csignal>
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

// Says why `dump_name` could not be read; returns false when it was read.
bool say_dump_failure(dump_read_result read, const char* dump_name) {
  switch (read) {
    case dump_read_result::ok:
      return false;
    case dump_read_result::cannot_open:
      say(stderr, "*** Could not open ", dump_name, " for reading.\n");
      return true;
    case dump_read_result::cannot_read:
      say(stderr, "*** Error while reading ", dump_name, "\n");
      return true;
  }
  return true;
}

// What filling the image came to: the result of the last dump read, and
// whether every byte of the image was accepted.
struct fill_outcome {
  dump_read_result read;
  const char* dump_name;
  bool written;
};

// Reads the dumps of `profile` and writes its image to `image`, stopping at
// the first dump that fails. Both pages are read before the first byte of
// the image is written.
fill_outcome fill_image(std::FILE* image, const model_profile& profile) {
  page first_page;
  page second_page;
  const page* first = nullptr;
  if (has_first_dump(profile)) {
    const dump_read_result read =
        read_dump_page(profile.first_dump, first_page);
    if (read != dump_read_result::ok) {
      return {read, profile.first_dump, false};
    }
    first = &first_page;
  }
  const dump_read_result read =
      read_dump_page(profile.second_dump, second_page);
  if (read != dump_read_result::ok) {
    return {read, profile.second_dump, false};
  }
  return {read, profile.second_dump,
          write_image(image, profile, first, second_page)};
}

}  // namespace

int main(int argc, char* argv[]) {
#ifdef SIGPIPE
  // A reader of standard output that has gone takes the line, not the
  // status: the run ends as it does wherever its line cannot be said.
  (void)std::signal(SIGPIPE, SIG_IGN);
#endif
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
  const fill_outcome filled = fill_image(image, *profile);
  // A close that fails means the image may not have reached the disk in
  // full.
  const bool closed = std::fclose(image) == 0;
  // The line is said once every file is closed: where a standard stream's
  // descriptor was closed, the image took it, and the line meant for that
  // stream would have gone into the image.
  if (say_dump_failure(filled.read, filled.dump_name)) {
    return 1;
  }
  if (!filled.written || !closed) {
    say(stderr, "*** Could not write to ", image_file_name, "\n");
    return 1;
  }
  say(stdout, "", image_file_name, " was successfully created\n");
  return 0;
}
