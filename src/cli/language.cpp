#include "cli/language.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <string_view>

#include "common/translation.h"
#include "common/utf8_locale.h"

namespace cli {

namespace {

// The locale of messages that setlocale(LC_MESSAGES, "") would set.
std::string_view MessagesLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable); value && *value) return value;
  return "C";
}

// The messages are English however the locales are set up: the locale of
// messages is C or POSIX (gettext then ignores LANGUAGE), or C.UTF-8 with
// no LANGUAGE (there is no catalogue for it, of the program or of the
// system).
bool MessagesStayEnglish() {
  const std::string_view locale = MessagesLocale();
  if (locale == "C" || locale == "POSIX") return true;
  const char* language = std::getenv("LANGUAGE");
  return (!language || !*language) && locale.starts_with("C.");
}

}  // namespace

void UseTheUsersLanguage() {
  // Setting the locales up reads several files: not done where no message
  // could change by it.
  if (MessagesStayEnglish()) return;
  std::setlocale(LC_MESSAGES, "");
  ChooseUtf8Locale();
  const char* dir = std::getenv("VIMO_LOCALEDIR");
  bindtextdomain(TextDomain, dir && *dir ? dir : VIMO_LOCALEDIR);
  // The catalogue's texts as they are, in UTF-8, whatever LC_CTYPE's codeset.
  bind_textdomain_codeset(TextDomain, "UTF-8");
}

void UseTheProgramsOwnTexts() { std::setlocale(LC_MESSAGES, "C"); }

}  // namespace cli
