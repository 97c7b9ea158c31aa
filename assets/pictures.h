// Picture painters shared between the generator's source files.
#pragma once

#include <vector>

#include "common.h"

namespace gen {

std::vector<Job> studio_jobs();

// The logo's ceiling band and the bottom strip's band over board columns `x0` to `x1` (the
// board's left edge at the origin), for the studio beyond the board.
void ceiling_band(cairo_t* cr, double x0, double x1);
void floor_band(cairo_t* cr, double x0, double x1, double y);

}  // namespace gen
