// Length-limited strings of single-byte code page 866 characters with a
// declared capacity; assigning a longer text keeps its first characters.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

template <std::size_t Capacity>
class PString {
 public:
  PString() = default;
  PString(std::string_view s) { assign(s); }  // NOLINT: plays the role of a string value

  PString& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  void assign(std::string_view s) {
    len_ = std::min(s.size(), Capacity);
    std::copy_n(s.data(), len_, data_.begin());
  }
  // Appends what still fits.
  void append(std::string_view s) {
    std::size_t n = std::min(s.size(), Capacity - len_);
    std::copy_n(s.data(), n, data_.begin() + len_);
    len_ += n;
  }
  // Appends blanks and keeps the first n characters: the padding that the
  // dialogs do before a text is edited in a field of fixed length.
  void padTo(std::size_t n) {
    n = std::min(n, Capacity);
    while (len_ < n) data_[len_++] = ' ';
    len_ = n;
  }

  static constexpr std::size_t capacity() { return Capacity; }
  std::size_t size() const { return len_; }
  bool empty() const { return len_ == 0; }
  std::string_view view() const { return {data_.data(), len_}; }
  operator std::string_view() const { return view(); }  // NOLINT
  std::string str() const { return std::string(view()); }
  char& operator[](std::size_t i) { return data_[i]; }
  char operator[](std::size_t i) const { return data_[i]; }

  friend bool operator==(const PString& a, std::string_view b) { return a.view() == b; }

 private:
  std::array<char, Capacity> data_{};
  std::size_t len_ = 0;
};
