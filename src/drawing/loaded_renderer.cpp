#include "drawing/loaded_renderer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <memory>

#include "common/loaded_library.h"
#include "common/translation.h"

namespace drawing {

namespace {

constexpr const char* ModuleName = "renderer.so";

// The directory of the program's own file (links followed), "" if unknown.
std::string ProgramDirectory() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  const std::string file(path, static_cast<std::size_t>(n));
  return file.substr(0, file.rfind('/'));
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// The renderer at path, kept in kept; null with why.
const Renderer* Load(const std::string& path, std::unique_ptr<LoadedLibrary>& kept, std::string& failure) {
  auto module = std::make_unique<LoadedLibrary>(path);
  RendererEntryFunction entry = nullptr;
  const Renderer* r = nullptr;
  if (!module->ok()) {
    failure = Printf(Tr("the renderer cannot be loaded: %s"), module->failure().c_str());
  } else if (!module->Find(entry, RendererEntry)) {
    failure = Printf(Tr("%s is not the program's renderer"), path.c_str());
  } else if (r = entry(); !r || r->version != RendererVersion) {
    failure = Printf(Tr("%s is the renderer of another version of the program"), path.c_str());
    r = nullptr;
  } else {
    kept = std::move(module);
  }
  return r;
}

}  // namespace

std::string RendererPath(const std::string& dir) {
  const std::string beside = dir + "/" + ModuleName;
  return Exists(beside) ? beside : dir + "/" VIMO_RENDERER_FROM_PROGRAM "/" + ModuleName;
}

const Renderer* LoadedRenderer(std::string& failure) {
  static std::unique_ptr<LoadedLibrary> kept;
  static const Renderer* renderer = nullptr;
  if (!renderer) renderer = Load(RendererPath(ProgramDirectory()), kept, failure);
  return renderer;
}

}  // namespace drawing
