// Feeds arbitrary text to the signature check over a small fixed file: the
// input up to "@@PART@@" is the signature file, the rest the public key (when
// empty, the key the saved signatures were made with).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/command.h"
#include "framework/updater/minisign.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static constexpr std::uint8_t kSigned[] = {'q', 'u', 'i', 'l', 'l', 'm', 'a', 'r', '\n'};
  static const auto file = quillmar::fuzzing::scratch_file("signed", kSigned, sizeof kSigned);
  constexpr std::string_view kMarker = "@@PART@@";
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto cut = input.find(kMarker);
  const std::string signature(input.substr(0, cut));
  std::string key = cut == std::string_view::npos ? std::string() : std::string(input.substr(cut + kMarker.size()));
  if (key.empty()) key = "RWTUNqovOtwsUPpvzoIWrwhUT59wFU294xJQuc2/VhES+NHNnLm1SKNu";
  try {
    quillmar::framework::updater::verify_minisign(file, signature, key);
  } catch (const quillmar::framework::CommandError&) {
    // A refused signature is an answer, not a fault.
  }
  return 0;
}
