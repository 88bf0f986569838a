#pragma once
// Shared by the fuzz targets: splitting one input into package parts, a
// stored (uncompressed) zip writer, and reading every sheet of a workbook.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "spreadsheets/sheet_grid.h"
#include "spreadsheets/workbook.h"

namespace quillmar::fuzzing {

// The input cut at each "@@PART@@" into at most `count` parts (missing ones empty).
inline std::vector<std::string> split_parts(const std::uint8_t* data, std::size_t size, std::size_t count) {
  constexpr std::string_view kMarker = "@@PART@@";
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  while (parts.size() + 1 < count) {
    const auto at = rest.find(kMarker);
    if (at == std::string_view::npos) break;
    parts.emplace_back(rest.substr(0, at));
    rest.remove_prefix(at + kMarker.size());
  }
  parts.emplace_back(rest);
  parts.resize(count);
  return parts;
}

inline void put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
inline void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// A zip archive holding `entries` stored without compression.
inline std::string stored_zip(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string out, directory;
  for (const auto& entry : entries) {
    const std::string& name = entry.first;
    const std::string& data = entry.second;
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
    const auto offset = static_cast<std::uint32_t>(out.size());
    auto header = [&](std::string& to, bool central) {
      put32(to, central ? 0x02014b50 : 0x04034b50);
      if (central) put16(to, 20);
      put16(to, 20);
      put16(to, 0);
      put16(to, 0);
      put32(to, 0);
      put32(to, crc);
      put32(to, static_cast<std::uint32_t>(data.size()));
      put32(to, static_cast<std::uint32_t>(data.size()));
      put16(to, static_cast<std::uint32_t>(name.size()));
      put16(to, 0);
      if (central) {
        put16(to, 0);
        put16(to, 0);
        put16(to, 0);
        put32(to, 0);
        put32(to, offset);
      }
      to += name;
    };
    header(out, false);
    out += data;
    header(directory, true);
  }
  const auto directory_offset = static_cast<std::uint32_t>(out.size());
  out += directory;
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  put16(out, static_cast<std::uint32_t>(entries.size()));
  put16(out, static_cast<std::uint32_t>(entries.size()));
  put32(out, static_cast<std::uint32_t>(directory.size()));
  put32(out, directory_offset);
  put16(out, 0);
  return out;
}

// Lists the sheets and reads each into a grid, as the import would.
inline void read_every_sheet(spreadsheets::Workbook& workbook) {
  const auto sheets = workbook.sheets();
  for (const auto& sheet : sheets) {
    spreadsheets::GridCollector cells;
    workbook.read_sheet(sheet.name, cells);
    auto grid = cells.take_grid([](std::uint64_t, std::uint64_t) {});
    spreadsheets::apply_merges(grid, cells.merges());
  }
}

}  // namespace quillmar::fuzzing
