#include "cli/command_edge.h"

#include <cstdio>
#include <exception>
#include <new>

namespace cli {

int AtTheEdge(const std::function<int()>& command) {
  try {
    return command();
  } catch (const std::bad_alloc&) {
    std::fputs("vimo: out of memory\n", stderr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vimo: %s\n", e.what());
  } catch (...) {
    std::fputs("vimo: an unknown error\n", stderr);
  }
  return 1;
}

}  // namespace cli
