#include "layout.h"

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

// A write that takes less than the whole page has failed.
bool write_page(std::FILE* image, const page& data) {
  return std::fwrite(data.data(), 1, data.size(), image) == data.size();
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

bool write_erased_pages(std::FILE* image, int count) {
  erased_page.fill(erased_byte);
  for (int i = 0; i < count; ++i) {
    if (!write_page(image, erased_page)) {
      return false;
    }
  }
  return true;
}

bool write_image(std::FILE* image, const model_profile& profile,
                 const page* first_page, const page& second_page) {
  if (!write_erased_pages(image, profile.lead_erased_pages)) {
    return false;
  }
  if (first_page != nullptr &&
      (!write_page(image, *first_page) ||
       !write_erased_pages(image, profile.gap_erased_pages))) {
    return false;
  }
  return write_page(image, second_page);
}
