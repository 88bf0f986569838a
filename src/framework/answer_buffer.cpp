#include "framework/answer_buffer.h"

#include <sys/mman.h>

#include <cstdint>

namespace quillmar::framework {
namespace {

constexpr std::uintptr_t kHugePage = 2u << 20;
// Answers below this never reach a huge page: clearing a whole one for a
// small answer would cost more than the faults it saves.
constexpr std::uintptr_t kSmallAnswer = 4u << 20;

}  // namespace

void reserve_answer(std::string& buffer, std::size_t bytes) {
  buffer.reserve(bytes);
#ifdef MADV_HUGEPAGE
  const auto start = reinterpret_cast<std::uintptr_t>(buffer.data());
  const std::uintptr_t first = (start + kSmallAnswer + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (start + buffer.capacity()) & ~(kHugePage - 1);
  // A refused hint leaves ordinary pages, which are just as correct.
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}

}  // namespace quillmar::framework
