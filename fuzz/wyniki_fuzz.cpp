// The score table "scores.dkw": deciphered, checked, and when sound, a result stored in it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "screens/wyniki.h"
#include "toolkit/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto kopia = wyniki::odszyfruj(
        tk::split_lines(std::string_view(reinterpret_cast<const char*>(data), size)));
    if (!wyniki::sprawdz(kopia).empty()) {
        return 0;
    }
    for (int p = 1; p <= wyniki::kMiejsca; ++p) {
        (void)wyniki::suma(kopia, p);
        (void)wyniki::nick(kopia, p);
    }
    const int s = size > 0 ? data[0] % 13 : 5;
    wyniki::ogarnij(kopia, s, "gracz");
    return 0;
}
