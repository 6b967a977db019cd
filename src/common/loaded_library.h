// A shared library the program opens while it runs, for what only some of
// its commands need (the renderer and its cairo, libxlsxwriter and its
// OpenSSL), so that every other command starts without them. Opened once,
// by the first that needs it, and kept to the end of the program: what it
// made may be in use until then (fontconfig's caches, a table of functions).
#pragma once

#include <string>

class LoadedLibrary {
 public:
  // The library at path, or by its soname where the loader finds libraries;
  // every symbol bound at once, none of them seen by another library.
  explicit LoadedLibrary(const std::string& path);
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  bool ok() const { return handle_ != nullptr; }
  // Why it could not be opened: the loader's own words.
  const std::string& failure() const { return failure_; }

  // The function of that name into function; false where the library has none.
  template <typename Function>
  bool Find(Function& function, const char* name) const {
    function = reinterpret_cast<Function>(Symbol(name));
    return function != nullptr;
  }

 private:
  void* Symbol(const char* name) const;
  void* handle_ = nullptr;
  std::string failure_;
};
