#pragma once
// How many heap arenas the process's threads share. The C library gives a
// thread that meets another in the allocator an arena of its own, up to eight
// per core, and an arena keeps what was freed in it for its next allocation
// there. The database pool runs up to 64 threads, each filling its
// connection's page cache and writing answers of megabytes: with an arena
// each, the process kept every thread's largest request at once, several
// times what was ever in use together.

namespace quillmar::framework {

// Caps the arenas at a few, shared by every thread, so memory freed on one
// thread serves the next request on another. Called at start, before
// the pools' threads run. A refused setting leaves the library's own.
void share_heap_arenas();

}  // namespace quillmar::framework
