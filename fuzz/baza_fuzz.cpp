// The question base "pytania.pdm" as the game reads it: lines, header, and every question the
// header's counts point at (bounded, so one input stays quick).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "questions/baza.h"
#include "questions/pytanie.h"
#include "toolkit/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> zaszyfr =
        tk::split_lines(std::string_view(reinterpret_cast<const char*>(data), size));
    baza::przytnij_linie(zaszyfr);
    const baza::Naglowek n = baza::wczytaj2(zaszyfr);
    if (!n.blad.empty()) {
        return 0;
    }
    const auto liczby = baza::liczba_pytan(n.pytanka);
    if (!liczby) {
        return 0;
    }
    for (int poziom = 0; poziom <= 13; ++poziom) {
        for (int numer = -1; numer < 4; ++numer) {
            (void)baza::stworzpytanie(zaszyfr, *liczby, poziom, numer);
        }
    }
    return 0;
}
