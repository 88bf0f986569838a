#include "framework/heap_arenas.h"

#include <malloc.h>

namespace quillmar::framework {
namespace {

// Enough that threads seldom wait on one another's allocations, few enough
// that each arena's freed memory is soon reused.
constexpr int kArenas = 2;

}  // namespace

void share_heap_arenas() { mallopt(M_ARENA_MAX, kArenas); }

}  // namespace quillmar::framework
