#include "cli/picture.h"

#include <cctype>

#include "common/translation.h"
#include "drawing/loaded_renderer.h"
#include "io/file_writer.h"

namespace cli {

namespace {

bool Collect(void* picture, const char* bytes, std::size_t size) {
  static_cast<std::string*>(picture)->append(bytes, size);
  return true;
}

}  // namespace

std::optional<PictureKind> PictureKindOf(const std::string& output) {
  const std::size_t dot = output.rfind('.');
  std::string kind = dot == std::string::npos ? "" : output.substr(dot + 1);
  for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (kind == "png") return PictureKind::Png;
  if (kind == "svg") return PictureKind::Svg;
  if (kind == "pdf") return PictureKind::Pdf;
  return std::nullopt;
}

bool WritePicture(const std::string& output, PictureKind kind, const FigureSize& size, const DrawWith& draw,
                  std::string& reason) {
  const drawing::Renderer* renderer = drawing::LoadedRenderer(reason);
  if (!renderer) return false;
  std::string picture;
  if (draw(*renderer, {kind, size.width, size.dpi}, {Collect, &picture}) != drawing::Drawn::Done) {
    reason = Tr("the picture could not be drawn");
    return false;
  }
  if (io::ReplaceFile(output, picture, {}, &reason)) return true;
  reason = Printf(Tr("cannot be written: %s"), reason.c_str());
  return false;
}

}  // namespace cli
