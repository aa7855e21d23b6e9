#ifndef PAGEWELD_LAYOUT_H_
#define PAGEWELD_LAYOUT_H_

#include <cstdio>

#include "page.h"

// What the tool knows of one calculator model: which dumps it reads and
// where their pages stand in the image. The second dumped page is always the
// image's last page.
struct model_profile {
  char option;             // the letter that selects the model
  const char* first_dump;  // "" for the models that have one dump only
  const char* second_dump;
  int lead_erased_pages;  // erased pages before the first dumped page
  int gap_erased_pages;   // erased pages between the two dumped pages
};

// Returns the profile selected by `option` ('p', 's', '4' or 'z'), or null
// for any other character.
[[nodiscard]] const model_profile* find_model_profile(char option);

// True when the model has a first dump to read.
[[nodiscard]] bool has_first_dump(const model_profile& profile);

// Writes `count` erased pages (every byte 0xFF) to `image`, each in one
// write; 0 writes nothing. Returns true when every byte was accepted, false
// as soon as a write has failed; nothing reaches the stream after a failure.
[[nodiscard]] bool write_erased_pages(std::FILE* image, int count);

// Writes the whole image of `profile` to `image`, front to back: the leading
// erased pages, `first_page` and the gap of erased pages (only when
// `first_page` is given, which it must be exactly when the profile has a
// first dump), then `second_page`, each page in one write.
// Returns true when every byte was accepted, false as soon as a write has
// failed; nothing reaches the stream after a failure.
[[nodiscard]] bool write_image(std::FILE* image, const model_profile& profile,
                               const page* first_page, const page& second_page);

#endif  // PAGEWELD_LAYOUT_H_
