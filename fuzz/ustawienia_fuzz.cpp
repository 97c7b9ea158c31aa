// The settings file "conf.cfg", with and without the two marker files.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "screens/ustawienia.h"
#include "toolkit/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto linie = tk::split_lines(std::string_view(reinterpret_cast<const char*>(data), size));
    for (int m = 0; m < 4; ++m) {
        (void)ustawienia::odczytaj(linie, (m & 1) != 0, (m & 2) != 0);
    }
    return 0;
}
