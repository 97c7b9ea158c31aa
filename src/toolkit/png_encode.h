// Pictures out as PNG files (opaque, eight bits a channel), for pages that show them.
#pragma once

#include <string>

#include "toolkit/image.h"

namespace tk {

// The PNG file of an opaque picture; throws ImageError when it cannot be encoded.
std::string encode_png(const Image& image, int level = 3);

}  // namespace tk
