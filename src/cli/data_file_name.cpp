#include "cli/data_file_name.h"

#include <cctype>

#include "common/cp866.h"
#include "io/file_system.h"

namespace cli {

namespace {

constexpr std::size_t NameCharacters = 8;

}  // namespace

std::optional<DataFileName> ParseDataFileName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::string_view extension = io::DataExtension;
  if (base.size() <= extension.size()) return std::nullopt;
  for (std::size_t i = 0; i < extension.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(base[base.size() - extension.size() + i])) != extension[i])
      return std::nullopt;
  const std::string_view stem = base.substr(0, base.size() - extension.size());
  // Each character one that code page 866 holds as itself, so that the file
  // the dialogs name is this one; a blank (a no-break one included) or a
  // backslash would split it.
  std::string held;
  for (std::size_t i = 0; i < stem.size();) {
    const long c = cp866_detail::DecodeUtf8(stem.data(), stem.size(), i);
    if (c <= ' ' || c == 0x7F || c == '\\' || c == 0xA0) return std::nullopt;
    const int b = UnicodeToCp866(static_cast<char32_t>(c));
    if (b < 0 || Cp866ToUnicode[b] != static_cast<char32_t>(c)) return std::nullopt;
    held += static_cast<char>(b);
  }
  if (held.size() > NameCharacters) return std::nullopt;
  held.resize(NameCharacters, ' ');
  return DataFileName{std::string(path.substr(0, slash == std::string_view::npos ? 0 : slash + 1)),
                      held + std::string(extension)};
}

std::string NotADataFileName(std::string_view path) {
  std::string message(1, '\'');
  message.append(path).append("' is not a data-file name: 1 to ").append(std::to_string(NameCharacters));
  return message.append(" characters, then .DAT");
}

}  // namespace cli
