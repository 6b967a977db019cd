// The screens the program shows, key by key: run headless on the benchmark's
// steps.
#pragma once

#include <string>
#include <vector>

#include "frames.h"
#include "key_steps.h"

namespace bench {

// The screen before the first step and after each one (steps.size() + 1
// frames), the program working in `dir`.
std::vector<Frame> TraceScreens(const std::vector<Step>& steps, const std::string& dir);

}  // namespace bench
