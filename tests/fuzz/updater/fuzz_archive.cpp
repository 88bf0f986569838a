// Feeds arbitrary bytes to the update unpacker as a downloaded archive, into
// a fresh folder each time; whatever it unpacked before refusing is removed.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "framework/command.h"
#include "framework/updater/archive.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto archive = quillmar::fuzzing::scratch_file("update.tar.gz", data, size);
  const auto into = quillmar::fuzzing::scratch_folder() / "unpacked";
  std::filesystem::remove_all(into);
  std::filesystem::create_directory(into);
  try {
    quillmar::framework::updater::unpack_archive(archive, into);
  } catch (const quillmar::framework::CommandError&) {
    // A refused archive is an answer, not a fault.
  }
  std::filesystem::remove_all(into);
  std::filesystem::remove(archive);
  return 0;
}
