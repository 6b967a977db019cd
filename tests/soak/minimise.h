// Delta debugging (ddmin) over the keys of a failing run: the shortest
// sequence it finds that still fails the same way.
#pragma once

#include <vector>

#include "soak/keys.h"
#include "soak/runner.h"

namespace soak {

struct Minimised {
  std::vector<Key> keys;
  Outcome outcome;  // of the last run of keys
  int runs = 0;
  bool complete = true;  // false when the time ran out first
};

// keys must fail as `failure` did. Each trial is a fresh run in a child;
// after `seconds` the smallest sequence found so far is returned.
Minimised Minimise(const std::vector<Key>& keys, const Outcome& failure, RunOptions options, double seconds);

}  // namespace soak
