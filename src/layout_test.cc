#include "layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ios>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "page.h"
#include "test_util.h"

namespace {

// A page holding `bytes`, which are 16,384, as many as a page must hold.
page page_of(const std::string& bytes) {
  page p{};
  EXPECT_EQ(p.size(), bytes.size()) << "a page is not 16,384 bytes";
  std::copy_n(bytes.begin(), std::min(p.size(), bytes.size()), p.begin());
  return p;
}

std::string bytes_of(const page& p) { return {p.begin(), p.end()}; }

// Writes `model`'s image from two distinct pages to `image`.
bool write_model_image(std::ostream& image, const known_model& model,
                       const page& first, const page& second) {
  const model_profile* profile = find_model_profile(model.option);
  EXPECT_NE(profile, nullptr);
  if (profile == nullptr) {
    return false;
  }
  return write_image(image, *profile,
                     model.first_dump != nullptr ? &first : nullptr, second);
}

TEST(WriteImage, PutsTheDumpedPagesInPlaceAndErasesTheRest) {
  const page first = page_of(random_bytes(format::page_bytes, 1));
  const page second = page_of(random_bytes(format::page_bytes, 2));
  for (const known_model& model : known_models) {
    SCOPED_TRACE(std::string("model ") + model.option);
    std::ostringstream image;
    ASSERT_TRUE(write_model_image(image, model, first, second));
    EXPECT_PRED_FORMAT2(
        same_bytes, image.str(),
        expected_image(model, bytes_of(first), bytes_of(second)));
  }
}

TEST(WriteImage, AllErasedPagesGiveAnAllErasedImage) {
  page erased{};
  erased.fill('\xff');
  std::ostringstream image;
  ASSERT_TRUE(write_model_image(image, known_models[3], erased, erased));
  EXPECT_PRED_FORMAT2(same_bytes, image.str(), std::string(2097152, '\xff'));
}

TEST(WriteErasedPages, ZeroPagesWriteNothing) {
  std::ostringstream image;
  write_erased_pages(image, 0);
  EXPECT_TRUE(image.str().empty());
  EXPECT_TRUE(image.good());
}

// A device that takes `capacity` bytes and refuses the rest, and notes
// whether anything was offered once it had refused.
class full_device : public std::streambuf {
 public:
  explicit full_device(std::size_t capacity) : capacity_(capacity) {}
  const std::string& taken() const { return taken_; }
  bool offered_after_refusal() const { return offered_after_refusal_; }

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    offered_after_refusal_ = offered_after_refusal_ || refused_;
    const std::size_t room = capacity_ - taken_.size();
    const std::size_t count = std::min(room, static_cast<std::size_t>(n));
    taken_.append(s, count);
    refused_ = refused_ || count < static_cast<std::size_t>(n);
    return static_cast<std::streamsize>(count);
  }
  int_type overflow(int_type c) override {
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
  }

 private:
  std::size_t capacity_;
  std::string taken_;
  bool refused_ = false;
  bool offered_after_refusal_ = false;
};

TEST(WriteImage, ReportsAFailureAnywhereAndWritesNothingAfterIt) {
  const page first = page_of(random_bytes(format::page_bytes, 3));
  const page second = page_of(random_bytes(format::page_bytes, 4));
  for (const known_model& model : known_models) {
    const std::string whole =
        expected_image(model, bytes_of(first), bytes_of(second));
    const std::size_t dumped = model.first_dump != nullptr
                                   ? model.first_page_at
                                   : model.second_page_at;
    // Where the device fills up, in bytes from the start of the image.
    const std::size_t page = format::page_bytes;
    const std::size_t capacities[] = {
        0,                                 // nothing fits
        1,                                 // inside the lead
        dumped - 1,                        // just before a dumped page
        dumped,                            // at a dumped page
        dumped + 5000,                     // inside a dumped page
        dumped + page,                     // just after it
        model.second_page_at - page + 77,  // inside the gap or lead
        model.image_bytes - 1,             // one byte short
        model.image_bytes,                 // exactly enough
    };
    for (const std::size_t capacity : capacities) {
      SCOPED_TRACE(std::string("model ") + model.option + ", room for " +
                   std::to_string(capacity) + " bytes");
      full_device device(capacity);
      std::ostream image(&device);
      const bool fits = capacity >= whole.size();
      EXPECT_EQ(write_model_image(image, model, first, second), fits);
      EXPECT_PRED_FORMAT2(same_bytes, device.taken(),
                          whole.substr(0, capacity));
      EXPECT_FALSE(device.offered_after_refusal());
    }
  }
}

}  // namespace
