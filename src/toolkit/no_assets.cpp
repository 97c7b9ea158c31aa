// An empty resource table for programs and tests that need no built-in pictures or sounds.
#include "toolkit/resources.h"

namespace tk {

std::span<const Resource> builtin_resources() {
    return {};
}

}  // namespace tk
