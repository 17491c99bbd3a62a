#pragma once

// Where the pump graph writes the headings of the graphs it stacks down its
// left side (head, then NPSHr, then power): each heading reads upwards
// beside its graph, centred on it where there is room. The small NPSHr and
// power graphs are shorter than their headings, so centred headings run into
// one another; these are moved apart, each as little as it must.

#include <vector>

namespace corvane {

struct TStackedHeading {
  int Centre = 0;  // pixel down the picture the heading is centred on
  int Length = 0;  // pixels the heading's text runs
};

// The shift (pixels, down positive) of each heading, the top graph's first,
// that keeps `Gap` pixels between neighbours and every heading between `Top`
// and `Bottom` (exclusive) where these leave room; a heading's text starts
// at Centre + Length / 2 - Length, as the plotter centres it.
std::vector<int> StackedHeadingShifts(const std::vector<TStackedHeading>& Headings, int Top, int Bottom, int Gap);

}  // namespace corvane
