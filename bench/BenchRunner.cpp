/*
 * Runs the two sides of a benchmark step, reduces their times to medians and ratios, and prints
 * them as table rows. A step wraps its work with timed or timedDrawn, puts it in a Side and passes
 * it to timePair or timeAlone; the resulting vectors go to pairRow or timeRow. The options and the
 * failure count are globals shared by all steps, so they are set before the first run.
 */
#include "BenchRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace bench {

int repeats = 3;
int failures = 0;
std::string model;
QString workDir;

// Only records the failure and returns; the caller decides whether to go on.
void fail(const std::string &what) {
  ++failures;
  std::cerr << "velmoraviz-bench: " << what << std::endl;
}

// Takes a copy because it sorts, which leaves the caller's run order intact. {4, 1, 3, 2} gives (2
// + 3) / 2 = 2.5; no values give 0.
double median(std::vector<double> values) {
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::function<double()> timed(const std::function<void()> &work) {
  return [work]() {
    Clock::time_point start = Clock::now();
    work();
    return secondsBetween(start, Clock::now());
  };
}

// The watch is created before the work so that no paint is missed. A run that paints nothing or
// does not settle is counted as failed but still returns a time, which keeps both sides' lists
// equally long.
std::function<double()> timedDrawn(const std::function<void()> &work) {
  return [work]() {
    PaintWatch drawn(PaintWatch::Views);
    Clock::time_point start = Clock::now();
    work();
    bool settled = false;
    Clock::time_point end = drawn.settle(600000, &settled);
    if (!settled || drawn.paintsDone() == 0)
      fail("a view was not drawn");
    return secondsBetween(start, end);
  };
}

namespace {

// setup and teardown may be empty; run may not, as calling an empty std::function throws.
double runSide(const Side &side) {
  if (side.setup)
    side.setup();
  double spent = side.run();
  if (side.teardown)
    side.teardown();
  return spent;
}

// A minimum width: a longer step name is printed whole and pushes its columns to the right.
const int LABEL_WIDTH = 72;

// A time or a size, to four decimals below 10 (short steps on small models)
// and to one above.
std::string number(double value) {
  // The choice is made before rounding: 3.14159 prints as 3.1416, 12.345 as 12.3, and 9.99996 as
  // 10.0000.
  char text[32];
  std::snprintf(text, sizeof text, std::abs(value) < 10 ? "%.4f" : "%.1f", value);
  return text;
}

} // namespace

Times timePair(const Side &bare, const Side &ours) {
  Times times;
  for (int i = 0; i < repeats; ++i)
    for (int which = 0; which < 2; ++which) {
      // For i = 0 the first pass gives true == false, so bare runs first; for i = 1 it gives true
      // == true, so ours does. Entry i of both lists comes from the same repeat, which pairRow
      // relies on.
      const bool runOurs = (which == 0) == (i % 2 == 1);
      (runOurs ? times.ours : times.bare).push_back(runSide(runOurs ? ours : bare));
    }
  return times;
}

std::vector<double> timeAlone(const Side &side) {
  std::vector<double> times;
  for (int i = 0; i < repeats; ++i)
    times.push_back(runSide(side));
  return times;
}

void header() {
  std::printf("model %s, %d run%s of each side in turn; times are medians, ratios ours/bare\n",
              model.c_str(), repeats, repeats > 1 ? "s" : "");
  std::printf("%-*s %10s %10s   %s\n", LABEL_WIDTH, "step", "bare", "ours",
              "ratio min / median / max");
  std::fflush(stdout);
}

void pairRow(const std::string &step, const Times &times, const std::string &unit, double scale) {
  // Ratios are taken repeat by repeat, then sorted, so the middle one can differ from the ratio of
  // the printed medians. Bare {1, 2, 3} and ours {3, 2, 6} give ratios 3, 1, 2 with median 2,
  // while the medians 3 and 2 would give 1.5. Repeats with a bare time of zero are left out, and
  // scale affects only the two medians.
  std::vector<double> ratios;
  for (size_t i = 0; i < times.bare.size() && i < times.ours.size(); ++i)
    if (times.bare[i] > 0)
      ratios.push_back(times.ours[i] / times.bare[i]);
  std::sort(ratios.begin(), ratios.end());
  std::printf("%-*s %10s %10s   %4.2f / %4.2f / %4.2f  (%s)\n", LABEL_WIDTH, step.c_str(),
              number(median(times.bare) * scale).c_str(),
              number(median(times.ours) * scale).c_str(),
              ratios.empty() ? 0.0 : ratios.front(), median(ratios),
              ratios.empty() ? 0.0 : ratios.back(), unit.c_str());
  std::fflush(stdout);
}

void timeRow(const std::string &step, const std::vector<double> &times,
             const std::string &whyNoRatio) {
  std::vector<double> sorted(times);
  std::sort(sorted.begin(), sorted.end());
  std::printf("%-*s %10s %10s   min %s, max %s  (s)\n", LABEL_WIDTH, step.c_str(), "-",
              number(median(sorted)).c_str(), number(sorted.empty() ? 0.0 : sorted.front()).c_str(),
              number(sorted.empty() ? 0.0 : sorted.back()).c_str());
  std::printf("    no ratio: %s\n", whyNoRatio.c_str());
  std::fflush(stdout);
}

void note(const std::string &text) {
  std::printf("    %s\n", text.c_str());
  std::fflush(stdout);
}

// The watch is a temporary and the end time it returns is dropped; only the event processing
// matters here.
void settle() {
  PaintWatch(PaintWatch::AnyWidget).settle();
}

} // namespace bench
