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

page page_of(const std::string& bytes) {
  page p{};
  std::copy(bytes.begin(), bytes.end(), p.begin());
  return p;
}

// Writes `model`'s image from two distinct pages to `image`.
bool write_model_image(std::ostream& image, const known_model& model,
                       const page& first, const page& second) {
  const model_profile* profile = find_model_profile(model.option);
  EXPECT_NE(profile, nullptr);
  if (profile == nullptr) {
    return false;
  }
  return write_image(image, *profile, model.first_page >= 0 ? &first : nullptr,
                     second);
}

TEST(WriteImage, PutsTheDumpedPagesInPlaceAndErasesTheRest) {
  const page first = page_of(random_bytes(page_size, 1));
  const page second = page_of(random_bytes(page_size, 2));
  for (const known_model& model : known_models) {
    SCOPED_TRACE(std::string("model ") + model.option);
    std::ostringstream image;
    ASSERT_TRUE(write_model_image(image, model, first, second));
    EXPECT_EQ(image.str(),
              expected_image(model, std::string(first.begin(), first.end()),
                             std::string(second.begin(), second.end())));
  }
}

TEST(WriteImage, AllErasedPagesGiveAnAllErasedImage) {
  page erased{};
  erased.fill('\xff');
  std::ostringstream image;
  ASSERT_TRUE(write_model_image(image, known_models[3], erased, erased));
  EXPECT_EQ(image.str(), std::string(128 * page_size, '\xff'));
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

// Where the device fills up, as a page number and a byte within that page.
struct cut {
  int page;
  std::size_t byte;
};

TEST(WriteImage, ReportsAFailureAnywhereAndWritesNothingAfterIt) {
  const page first = page_of(random_bytes(page_size, 3));
  const page second = page_of(random_bytes(page_size, 4));
  for (const known_model& model : known_models) {
    const std::string whole =
        expected_image(model, std::string(first.begin(), first.end()),
                       std::string(second.begin(), second.end()));
    const int first_or_last =
        model.first_page >= 0 ? model.first_page : model.second_page;
    const cut cuts[] = {
        {0, 0},                              // nothing fits
        {0, 1},                              // inside the lead
        {first_or_last - 1, page_size - 1},  // just before a dumped page
        {first_or_last, 0},                  // at a dumped page
        {first_or_last, 5000},               // inside a dumped page
        {first_or_last + 1, 0},              // just after it
        {model.second_page - 1, 77},         // inside the gap or lead
        {model.second_page, page_size - 1},  // one byte short
        {model.pages, 0},                    // exactly enough
    };
    for (const cut& c : cuts) {
      const std::size_t capacity = c.page * page_size + c.byte;
      SCOPED_TRACE(std::string("model ") + model.option + ", room for " +
                   std::to_string(capacity) + " bytes");
      full_device device(capacity);
      std::ostream image(&device);
      const bool fits = capacity >= whole.size();
      EXPECT_EQ(write_model_image(image, model, first, second), fits);
      EXPECT_EQ(device.taken(), whole.substr(0, capacity));
      EXPECT_FALSE(device.offered_after_refusal());
    }
  }
}

}  // namespace
