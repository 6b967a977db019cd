#include "soak/minimise.h"

#include <algorithm>
#include <chrono>

namespace soak {

namespace {

// Part i of n nearly equal parts of keys, and everything but that part.
std::vector<Key> Part(const std::vector<Key>& keys, std::size_t n, std::size_t i) {
  const std::size_t begin = keys.size() * i / n, end = keys.size() * (i + 1) / n;
  return {keys.begin() + static_cast<std::ptrdiff_t>(begin), keys.begin() + static_cast<std::ptrdiff_t>(end)};
}
std::vector<Key> AllBut(const std::vector<Key>& keys, std::size_t n, std::size_t i) {
  const std::size_t begin = keys.size() * i / n, end = keys.size() * (i + 1) / n;
  std::vector<Key> rest(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(begin));
  rest.insert(rest.end(), keys.begin() + static_cast<std::ptrdiff_t>(end), keys.end());
  return rest;
}

}  // namespace

Minimised Minimise(const std::vector<Key>& keys, const Outcome& failure, RunOptions options, double seconds) {
  options.leakCheck = failure.signature == "leak";
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  Minimised m;
  m.keys = keys;
  m.outcome = failure;
  // The keys after the failure showed play no part.
  if (failure.keysGiven < m.keys.size()) m.keys.resize(failure.keysGiven);

  // A trial that fails the same way replaces the keys, cut after the key at
  // which it failed (often earlier than its end).
  auto tryKeys = [&](std::vector<Key> trial) {
    Outcome o = RunKeys(trial, options);
    ++m.runs;
    if (!Failed(o) || o.signature != failure.signature) return false;
    if (o.keysGiven < trial.size()) trial.resize(o.keysGiven);
    m.keys = std::move(trial);
    m.outcome = std::move(o);
    return true;
  };

  // ddmin ends 1-minimal, but keys it kept only for the sake of others may
  // go together: it starts again from halves until a pass removes nothing.
  std::size_t n = 2, passStart = m.keys.size();
  while (m.keys.size() >= 2) {
    bool reduced = false;
    // With two parts each part is the other's complement: tried below.
    for (std::size_t i = 0; n > 2 && i < n && !reduced; ++i) {
      if (Clock::now() > deadline) break;
      if (tryKeys(Part(m.keys, n, i))) {
        reduced = true;
        n = 2;
      }
    }
    for (std::size_t i = 0; i < n && !reduced; ++i) {
      if (Clock::now() > deadline) break;
      if (tryKeys(AllBut(m.keys, n, i))) {
        reduced = true;
        n = std::max<std::size_t>(n - 1, 2);
      }
    }
    if (Clock::now() > deadline) {
      m.complete = false;
      break;
    }
    if (reduced) {
      n = std::min(n, m.keys.size());
      continue;
    }
    if (n < m.keys.size()) {
      n = std::min(n * 2, m.keys.size());
      continue;
    }
    // No single key can go.
    if (m.keys.size() == passStart) break;
    passStart = m.keys.size();
    n = 2;
  }
  return m;
}

}  // namespace soak
