#ifndef PAGEWELD_PAGE_H_
#define PAGEWELD_PAGE_H_

#include <array>
#include <cstddef>

// The unit of both a flash image and a dump: 16 KiB of flash. Page n of an
// image occupies bytes n * page_size to n * page_size + page_size - 1.
constexpr std::size_t page_size = 16384;

using page = std::array<char, page_size>;

#endif  // PAGEWELD_PAGE_H_
