#include "layout.h"

#include <ios>

namespace {

constexpr model_profile model_profiles[] = {
    {'p', "", "D83BE2.8xp", 31, 0},              // TI-83 Plus
    {'s', "", "D83SE2.8xp", 127, 0},             // TI-83 Plus Silver Edition
    {'4', "D84BE1.8xp", "D84BE2.8xp", 47, 15},   // TI-84 Plus
    {'z', "D84SE1.8xp", "D84SE2.8xp", 111, 15},  // TI-84 Plus Silver Edition
};

constexpr char erased_byte = static_cast<char>(0xFF);

// Shared by every run of erased pages, so that no run allocates.
page erased_page;

void write_page(std::ostream& image, const page& data) {
  image.write(data.data(), static_cast<std::streamsize>(data.size()));
}

}  // namespace

const model_profile* find_model_profile(char option) {
  for (const model_profile& profile : model_profiles) {
    if (profile.option == option) {
      return &profile;
    }
  }
  return nullptr;
}

bool has_first_dump(const model_profile& profile) {
  return profile.first_dump[0] != '\0';
}

void write_erased_pages(std::ostream& image, int count) {
  erased_page.fill(erased_byte);
  for (int i = 0; i < count; ++i) {
    write_page(image, erased_page);
  }
}

// A short write leaves the stream failed for good and every later write is
// dropped, so testing after each dumped page is enough: every run of erased
// pages is followed by one, and a failure inside a run is caught there.
bool write_image(std::ostream& image, const model_profile& profile,
                 const page* first_page, const page& second_page) {
  write_erased_pages(image, profile.lead_erased_pages);
  if (first_page != nullptr) {
    write_page(image, *first_page);
    if (!image) {
      return false;
    }
    write_erased_pages(image, profile.gap_erased_pages);
  }
  write_page(image, second_page);
  return static_cast<bool>(image);
}
