// Picture painters shared between the generator's source files.
#pragma once

#include <vector>

#include "common.h"

namespace gen {

std::vector<Job> studio_jobs();

}  // namespace gen
