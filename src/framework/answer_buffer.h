#pragma once
// Room for an answer of tens of megabytes in one string. Written into fresh
// memory, such an answer takes a page fault every 4 KB, which on a virtual
// machine costs as much as writing the answer; where the system offers huge
// pages, the reservation past its first few megabytes asks for them.
#include <cstddef>
#include <string>

namespace quillmar::framework {

// Reserves room for `bytes` in `buffer`, keeping what it holds. Room never
// written costs no memory. The huge pages are a hint: without them the
// reservation is an ordinary one.
void reserve_answer(std::string& buffer, std::size_t bytes);

}  // namespace quillmar::framework
