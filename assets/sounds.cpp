#include "common.h"
namespace gen {
std::vector<Job> sound_jobs() { return {}; }
}  // namespace gen
