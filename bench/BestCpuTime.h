#pragma once

#include <algorithm>
#include <ctime>
#include <functional>

// The best of `runs` runs of `work`, in processor seconds, not wall time: the figures must hold on a
// machine shared with other work.
inline double bestCpuSeconds(int runs, const std::function<void()>& work) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const std::clock_t start = std::clock();
    work();
    best = std::min(best, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
  }
  return best;
}
