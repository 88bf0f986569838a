#include "ffmpeg/library.h"

#include <dlfcn.h>

#include <string>

#include "framework/command.h"

namespace quillmar::ffmpeg {
namespace {

#define QUILLMAR_STRING(x) #x
#define QUILLMAR_SONAME(library, major) "lib" #library ".so." QUILLMAR_STRING(major)

// The sonames of the versions the program was built against.
struct Handles {
  void* avutil;
  void* avcodec;
  void* avformat;
  void* swresample;
};

[[noreturn]] void fail(const std::string& what) { throw framework::CommandError("unsupported: " + what); }

void* open(const char* soname) {
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) fail(dlerror());
  return handle;
}

Library load() {
  // The handles are kept for the life of the program: nothing unloads them.
  const Handles handles{open(QUILLMAR_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR)),
                        open(QUILLMAR_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR)),
                        open(QUILLMAR_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR)),
                        open(QUILLMAR_SONAME(swresample, LIBSWRESAMPLE_VERSION_MAJOR))};
  Library loaded;
#define QUILLMAR_FFMPEG_FIND(library, name)                                         \
  loaded.name = reinterpret_cast<decltype(loaded.name)>(dlsym(handles.library, #name)); \
  if (!loaded.name) fail("FFmpeg has no " #name);
  QUILLMAR_FFMPEG_FUNCTIONS(QUILLMAR_FFMPEG_FIND)
#undef QUILLMAR_FFMPEG_FIND
  return loaded;
}

}  // namespace

const Library& library() {
  // A failed load throws out of the initialiser, so the next call tries again.
  static const Library loaded = load();
  return loaded;
}

}  // namespace quillmar::ffmpeg
