// Time to write each model's image into a real file: the layout writer,
// beside a baseline that writes the same bytes from one ready buffer in one
// call. Run with --benchmark_filter=option_z to see the largest image alone.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "layout.h"
#include "page.h"

namespace {

// A scratch directory for the image, removed with its content at exit.
class scratch_dir {
 public:
  scratch_dir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pageweld-bench-XXXXXX")
            .string();
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and `pattern` holds
    // the real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("pageweld_bench: cannot make a scratch directory");
      std::exit(1);
    }
    path_ = pattern;
  }
  ~scratch_dir() {
    std::error_code ignored;
    // The overload that takes an error code throws no filesystem_error, which would end the
    // program if it left a destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same directory again, perhaps while the other object still used it.
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;
  [[nodiscard]] std::string file(const std::string& name) const {
    return (path_ / name).string();
  }

 private:
  std::filesystem::path path_;
};

// A model's dumped pages, and the whole image they give.
struct image_input {
  const model_profile* profile;
  page first;
  page second;
  std::string whole;
};

bool write_input(std::FILE* image, const image_input& input) {
  return write_image(image, *input.profile,
                     has_first_dump(*input.profile) ? &input.first : nullptr,
                     input.second);
}

image_input input_for(char option) {
  image_input input{find_model_profile(option), {}, {}, {}};
  std::mt19937 generator(option);
  std::uniform_int_distribution<int> byte(0, 255);
  for (char& c : input.first) {
    c = static_cast<char>(byte(generator));
  }
  for (char& c : input.second) {
    c = static_cast<char>(byte(generator));
  }
  // The image as the baseline writes it: the model's pages in order.
  const model_profile& profile = *input.profile;
  const std::string erased(page_size, static_cast<char>(0xFF));
  for (int i = 0; i < profile.lead_erased_pages; ++i) {
    input.whole += erased;
  }
  if (has_first_dump(profile)) {
    input.whole.append(input.first.data(), input.first.size());
    for (int i = 0; i < profile.gap_erased_pages; ++i) {
      input.whole += erased;
    }
  }
  input.whole.append(input.second.data(), input.second.size());
  return input;
}

void report(benchmark::State& state, std::size_t image_size) {
  // Both factors are widened first, so the product is taken in 64 bits: 10 iterations of the
  // 524,288-byte 'p' image count as 5,242,880 bytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(image_size));
  state.counters["image_bytes"] = static_cast<double>(image_size);
}

void layout_writer(benchmark::State& state, char option) {
  const image_input input = input_for(option);
  const scratch_dir dir;
  const std::string path = dir.file("image.rom");
  for (auto _ : state) {
    // As the tool opens its image: unbuffered, a write a page.
    std::FILE* image = std::fopen(path.c_str(), "wb");
    if (image == nullptr || std::setvbuf(image, nullptr, _IONBF, 0) != 0) {
      state.SkipWithError("cannot open the image");
      break;
    }
    const bool written = write_input(image, input);
    if (std::fclose(image) != 0 || !written) {
      state.SkipWithError("cannot write the image");
      break;
    }
  }
  report(state, input.whole.size());
}

void one_buffer_baseline(benchmark::State& state, char option) {
  const std::string whole = input_for(option).whole;
  const scratch_dir dir;
  const std::string path = dir.file("image.rom");
  for (auto _ : state) {
    std::FILE* image = std::fopen(path.c_str(), "wb");
    if (image == nullptr) {
      state.SkipWithError("cannot open the image");
      break;
    }
    const bool written =
        std::fwrite(whole.data(), 1, whole.size(), image) == whole.size();
    if (std::fclose(image) != 0 || !written) {
      state.SkipWithError("cannot write the image");
      break;
    }
  }
  report(state, whole.size());
}

// UseRealTime bases the rates on elapsed time instead of CPU time, so time spent waiting for the
// file system counts too.
BENCHMARK_CAPTURE(layout_writer, option_p, 'p')->UseRealTime();
BENCHMARK_CAPTURE(one_buffer_baseline, option_p, 'p')->UseRealTime();
BENCHMARK_CAPTURE(layout_writer, option_s, 's')->UseRealTime();
BENCHMARK_CAPTURE(one_buffer_baseline, option_s, 's')->UseRealTime();
BENCHMARK_CAPTURE(layout_writer, option_4, '4')->UseRealTime();
BENCHMARK_CAPTURE(one_buffer_baseline, option_4, '4')->UseRealTime();
BENCHMARK_CAPTURE(layout_writer, option_z, 'z')->UseRealTime();
BENCHMARK_CAPTURE(one_buffer_baseline, option_z, 'z')->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
