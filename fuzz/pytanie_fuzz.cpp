// One deciphered question line split into its parts, and the cipher both ways.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "questions/pytanie.h"
#include "questions/szyfer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view linia(reinterpret_cast<const char*>(data), size);
    (void)baza::rozbierz(linia);
    (void)szyfer::odszyfruj(linia);
    (void)szyfer::szyfruj_linie(linia);
    return 0;
}
