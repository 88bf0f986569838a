#include "ffmpeg/library.h"

#include <string>

#include "framework/command.h"

namespace quillmar::ffmpeg {
namespace {

#define QUILLMAR_STRING(x) #x
#define QUILLMAR_SONAME(library, major) "lib" #library ".so." QUILLMAR_STRING(major)

// The sonames of the versions the program was built against.
Library load() {
  using framework::shared_library::open;
  const auto avutil = open(QUILLMAR_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR));
  const auto avcodec = open(QUILLMAR_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR));
  const auto avformat = open(QUILLMAR_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR));
  const auto swresample = open(QUILLMAR_SONAME(swresample, LIBSWRESAMPLE_VERSION_MAJOR));
  Library table;
  QUILLMAR_FFMPEG_FUNCTIONS(QUILLMAR_LIBRARY_FIND)
  return table;
}

}  // namespace

const Library& library() {
  // A failed load throws out of the initialiser, so the next call tries again.
  try {
    static const Library loaded = load();
    return loaded;
  } catch (const framework::CommandError& e) {
    throw framework::CommandError(std::string("unsupported: ") + e.what());
  }
}

}  // namespace quillmar::ffmpeg
