/*
 * Looks a control up by name through the player and reads one property of it, so a test can
 * compare the screen with what it expects.
 */
#include "support/ekran.h"

#include <stdexcept>

namespace wsparcie {

std::string napis(Gra& g, std::string_view nazwa) {
    tk::Control& c = g.gracz().get(nazwa);
    if (auto* l = dynamic_cast<tk::Label*>(&c)) {
        return l->caption();
    }
    if (auto* e = dynamic_cast<tk::Edit*>(&c)) {
        return e->text();
    }
    // Asking for the text of another kind of control is a mistake in the test, so it throws.
    throw std::invalid_argument(std::string(nazwa) + " has no caption");
}

bool widac(Gra& g, std::string_view nazwa) {
    return g.gracz().get(nazwa).showing();
}

tk::Color kolor(Gra& g, std::string_view nazwa) {
    return g.gracz().as<tk::Label>(nazwa).color();
}

std::string obrazek(Gra& g, std::string_view nazwa) {
    return g.f1().magazyn().nazwa(g.gracz().as<tk::Picture>(nazwa).image().get());
}

}  // namespace wsparcie
