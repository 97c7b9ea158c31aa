// The memory of asked questions "q.dkw".
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "questions/pamiec.h"
#include "toolkit/textfile.h"

// Parses the input as the memory of asked questions and, when a position comes out, corrects it
// against three questions per level and serializes it; every result is discarded.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto linie = tk::split_lines(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)baza::pamiec_swieza(linie);
    if (const auto nr = baza::odczytaj_pamiec(linie)) {
        std::array<int, baza::kPoziomy> liczby;
        liczby.fill(3);
        (void)baza::zapisz_pamiec(baza::popraw_pozycje(*nr, liczby));
    }
    return 0;
}
