// The benchmark's runner: the options every step reads, the runs of a step's
// two sides in turn, their statistics and the rows the program prints.
#ifndef VV_BENCHRUNNER_H
#define VV_BENCHRUNNER_H

#include "BenchSupport.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace bench {

// Runs of each side of a step (--repeats).
extern int repeats;
// Runs that failed: the program then ends with status 1.
extern int failures;
// The SBML model every step works on, its absolute path.
extern std::string model;
// Where the steps write their files (--keep, or a temporary folder).
extern QString workDir;

// A run failed: said on the error stream and counted.
void fail(const std::string &what);

double median(std::vector<double> values);

// One side of a step: what is made ready before each run (not timed), the
// run, which returns the seconds it took (a run that ends with a drawing
// measures itself up to the end of that drawing), and what is cleared after.
struct Side {
  std::function<void()> setup;
  std::function<double()> run;
  std::function<void()> teardown;
};

// A run timed from its call to its return.
std::function<double()> timed(const std::function<void()> &work);

// A run timed from its call to the end of the last drawing of Tulip's views
// it caused.
std::function<double()> timedDrawn(const std::function<void()> &work);

struct Times {
  std::vector<double> bare, ours;
};

// Both sides in turn, so that a change in the machine's load meets both
// alike: bare first in even repeats, ours first in odd ones.
Times timePair(const Side &bare, const Side &ours);

std::vector<double> timeAlone(const Side &side);

// The table's title and column names.
void header();

// A same-work pair: the median of each side and the spread of the ratios.
void pairRow(const std::string &step, const Times &times, const std::string &unit = "s",
             double scale = 1);

// Work of ours alone: its median time (and spread), and why no ratio.
void timeRow(const std::string &step, const std::vector<double> &times,
             const std::string &whyNoRatio);

// A line under a row.
void note(const std::string &text);

// Processes what a run left to do (deleted windows, redraws), untimed.
void settle();

} // namespace bench

#endif
