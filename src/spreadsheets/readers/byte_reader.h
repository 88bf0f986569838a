#pragma once
// Bounds-checked little-endian reading of binary records. A record whose
// stated contents run past its end is damage, never a crash.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "spreadsheets/workbook.h"

namespace quillmar::spreadsheets {

// Appends UTF-16LE code units as UTF-8; lone surrogates become U+FFFD.
void append_utf16le(std::string& out, std::string_view bytes);
// Appends Latin-1 bytes (BIFF8's compressed strings) as UTF-8.
void append_latin1(std::string& out, std::string_view bytes);

class ByteReader {
 public:
  ByteReader(std::string_view data, const char* what) : data_(data), what_(what) {}

  std::size_t remaining() const { return data_.size() - at_; }
  std::size_t position() const { return at_; }

  std::string_view take(std::size_t count) {
    if (count > remaining()) damaged();
    const auto piece = data_.substr(at_, count);
    at_ += count;
    return piece;
  }
  void skip(std::size_t count) { take(count); }
  std::uint8_t u8() { return static_cast<std::uint8_t>(take(1)[0]); }
  std::uint16_t u16() { return static_cast<std::uint16_t>(little(take(2))); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(little(take(4))); }
  double f64() {
    const std::uint64_t bits = little(take(8));
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // A 32-bit count of UTF-16 code units, then the units (XLWideString).
  std::string wide_string() {
    const std::uint32_t count = u32();
    if (count > remaining() / 2) damaged();
    std::string out;
    append_utf16le(out, take(std::size_t{count} * 2));
    return out;
  }

  [[noreturn]] void damaged() const {
    throw CommandError(std::string("The workbook is damaged: a record in ") + what_ + " is shorter than its contents.");
  }

 private:
  static std::uint64_t little(std::string_view bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
  }

  std::string_view data_;
  const char* what_;
  std::size_t at_ = 0;
};

}  // namespace quillmar::spreadsheets
