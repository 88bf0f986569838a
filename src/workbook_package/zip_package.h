#pragma once
// A zip package (xlsx, xlsm, xlsb, ods) read part by part as byte streams.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/command.h"

namespace quillmar::workbook_package {

// A package that cannot be opened or a part that cannot be read throws
// CommandError; its text is meant for people.
using framework::CommandError;

// Bytes a single part may unpack to before it is refused: far beyond any real
// sheet, well short of what a zip bomb claims.
inline constexpr std::uint64_t kPartByteLimit = 1ull << 30;

class ZipPackage {
 public:
  // Opens the zip archive at `path`. Throws CommandError when the file cannot
  // be opened ("Cannot open the file: …"), is not a zip archive, or libzip
  // cannot be loaded (the loader's text).
  static ZipPackage open_file(const std::string& path);
  // The same over bytes in memory, which must outlive the package.
  static ZipPackage open_memory(std::string_view bytes);

  ZipPackage(ZipPackage&&) noexcept;
  ZipPackage& operator=(ZipPackage&&) noexcept;
  ~ZipPackage();

  // The stored name of the part at `path`: leading "/" dropped, compared
  // without regard to ASCII case. Nothing when the archive has no such entry.
  std::optional<std::string> find(std::string_view path) const;

  // Streams the entry `stored` through a buffer of `chunk` bytes into `sink`,
  // which returns false to stop early. Throws CommandError when the entry
  // cannot be read, is corrupt, or unpacks to more than kPartByteLimit bytes.
  void read(const std::string& stored, std::size_t chunk,
            const std::function<bool(std::string_view)>& sink) const;

 private:
  struct Archive;
  explicit ZipPackage(std::unique_ptr<Archive> archive);
  std::unique_ptr<Archive> archive_;
  std::unordered_map<std::string, std::string> parts_;
};

}  // namespace quillmar::workbook_package
