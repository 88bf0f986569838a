#pragma once
// A growing array of plain values for the millions of cells of a sheet. It
// grows with realloc, which moves a large block by remapping its pages rather
// than copying them into fresh ones, and a zeroed one comes from calloc,
// whose fresh pages need no filling.
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>

namespace quillmar::spreadsheets {

template <class T>
class PlainBuffer {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  PlainBuffer() = default;
  // `count` values of all bits zero. Throws std::bad_alloc.
  static PlainBuffer zeroed(std::size_t count) {
    PlainBuffer buffer;
    if (count == 0) return buffer;
    buffer.data_ = static_cast<T*>(std::calloc(count, sizeof(T)));
    if (!buffer.data_) throw std::bad_alloc();
    buffer.size_ = buffer.capacity_ = count;
    return buffer;
  }
  PlainBuffer(PlainBuffer&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  PlainBuffer& operator=(PlainBuffer&& other) noexcept {
    if (this != &other) {
      std::free(data_);
      data_ = std::exchange(other.data_, nullptr);
      size_ = std::exchange(other.size_, 0);
      capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
  }
  PlainBuffer(const PlainBuffer&) = delete;
  PlainBuffer& operator=(const PlainBuffer&) = delete;
  ~PlainBuffer() { std::free(data_); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  T& operator[](std::size_t at) { return data_[at]; }
  const T& operator[](std::size_t at) const { return data_[at]; }
  T& back() { return data_[size_ - 1]; }

  // Throws std::bad_alloc, as the appends below.
  void push_back(const T& value) {
    if (size_ == capacity_) grow(size_ + 1);
    data_[size_++] = value;
  }
  void append(const T* values, std::size_t count) {
    if (count > capacity_ - size_) grow(size_ + count);
    if (count > 0) std::memcpy(data_ + size_, values, count * sizeof(T));
    size_ += count;
  }
  void append(std::basic_string_view<T> values) { append(values.data(), values.size()); }
  void append(std::size_t count, const T& value) {
    if (count > capacity_ - size_) grow(size_ + count);
    for (std::size_t i = 0; i < count; ++i) data_[size_ + i] = value;
    size_ += count;
  }

 private:
  void grow(std::size_t at_least) {
    std::size_t capacity = capacity_ < 4096 / sizeof(T) ? 4096 / sizeof(T) : capacity_ * 2;
    if (capacity < at_least) capacity = at_least;
    if (capacity > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    T* grown = static_cast<T*>(std::realloc(data_, capacity * sizeof(T)));
    if (!grown) throw std::bad_alloc();
    data_ = grown;
    capacity_ = capacity;
  }

  T* data_ = nullptr;
  std::size_t size_ = 0, capacity_ = 0;
};

// The chars of a buffer as text.
inline std::string_view text_of(const PlainBuffer<char>& chars) { return {chars.data(), chars.size()}; }

}  // namespace quillmar::spreadsheets
