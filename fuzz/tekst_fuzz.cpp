// Text of the files: line splitting and the Windows-1250 and UTF-8 conversions.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "toolkit/cp1250.h"
#include "toolkit/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)tk::split_lines(text);
    const std::string utf8 = tk::cp1250_to_utf8(text);
    if (tk::utf8_to_cp1250(utf8).size() > text.size()) {
        __builtin_trap();  // converting back never adds bytes
    }
    (void)tk::utf8_to_cp1250(text);
    return 0;
}
