// Preloaded into the tool by the tests: closing a file whose name ends in
// ".rom" really closes it but reports failure, as closing a file whose last
// bytes could not be written would.

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool names_an_image(FILE* stream) {
  char link[64];
  (void)std::snprintf(link, sizeof link, "/proc/self/fd/%d", fileno(stream));
  char target[4096];
  const ssize_t length = readlink(link, target, sizeof target);
  const char suffix[] = ".rom";
  const ssize_t suffix_length = sizeof suffix - 1;
  return length >= suffix_length && std::memcmp(target + length - suffix_length,
                                                suffix, suffix_length) == 0;
}

}  // namespace

extern "C" int fclose(FILE* stream) {
  using fclose_function = int (*)(FILE*);
  static const auto real_fclose =
      reinterpret_cast<fclose_function>(dlsym(RTLD_NEXT, "fclose"));
  const bool fail = names_an_image(stream);
  const int status = real_fclose(stream);
  if (fail) {
    errno = EIO;
    return EOF;
  }
  return status;
}
