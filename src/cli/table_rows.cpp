#include "cli/table_rows.h"

#include <cstdio>
#include <string>

#include "cli/cells.h"
#include "cli/messages.h"
#include "cli/table_output.h"

namespace cli {

namespace {

// Tab-separated: a tab or line end inside a field becomes a blank.
void TsvField(std::string text, bool first) {
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  if (!first) std::fputc('\t', stdout);
  std::fputs(text.c_str(), stdout);
}

// A markdown cell: a pipe is escaped, a line end becomes a blank.
void MarkdownField(std::string text) {
  std::string cell;
  for (char c : text) {
    if (c == '|') cell += '\\';
    cell += c == '\n' || c == '\r' ? ' ' : c;
  }
  std::fputs(("| " + cell + " ").c_str(), stdout);
}

void WriteLine(const std::vector<std::string>& fields, Format format, const std::vector<std::size_t>& widths,
               bool head) {
  if (format == Format::Csv || format == Format::Csv2 || format == Format::Xlsx) {
    WriteTableRow(fields, format, head);
    NoteStandardOutput();
    return;
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    switch (format) {
      case Format::Csv:  // whole rows, above
      case Format::Csv2:
      case Format::Xlsx:
        break;
      case Format::Tsv:
        TsvField(fields[i], i == 0);
        break;
      case Format::Markdown:
        MarkdownField(fields[i]);
        break;
      case Format::Table: {
        // The file name left-aligned, the numbers right-aligned (widths in characters).
        const std::size_t chars = Characters(fields[i]);
        const std::string pad(widths[i] > chars ? widths[i] - chars : 0, ' ');
        std::fputs(i == 0 ? (fields[i] + pad).c_str() : ("  " + pad + fields[i]).c_str(), stdout);
        break;
      }
    }
  }
  if (format == Format::Markdown) std::fputc('|', stdout);
  std::fputs("\n", stdout);
  NoteStandardOutput();
}

}  // namespace

void WriteRow(const std::vector<std::string>& fields, Format format, const std::vector<std::size_t>& widths) {
  WriteLine(fields, format, widths, false);
}

void WriteHead(const std::vector<std::string>& fields, Format format, const std::vector<std::size_t>& widths,
               std::size_t left) {
  WriteLine(fields, format, widths, true);
  if (format != Format::Markdown) return;
  for (std::size_t i = 0; i < fields.size(); ++i) std::fputs(i < left ? "|:---" : "|---:", stdout);
  std::fputs("|\n", stdout);
}

}  // namespace cli
