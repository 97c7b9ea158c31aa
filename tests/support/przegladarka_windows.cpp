// Windows: the checks in a real browser run on Linux only (Chromium under Wine is not one a
// phone would run); they say so and are skipped.
#include "support/przegladarka.h"

namespace wsparcie {

bool Przegladarka::jest() {
    return false;
}

Przegladarka::Przegladarka(const std::string&, int, int) {}

Przegladarka::~Przegladarka() = default;

bool Przegladarka::otworz(const std::string&) {
    return false;
}

std::string Przegladarka::wartosc(const std::string&) {
    return {};
}

bool Przegladarka::zrzut(const std::string&) {
    return false;
}

std::string Przegladarka::polecenie(const std::string&, const std::string&, bool) {
    return {};
}

}  // namespace wsparcie
