/*
 * Keeps one vote per device and turns the counts into percents. otworz must come first, and a vote
 * must carry the number given there, so a late vote for an earlier question is refused. glosuj
 * changes glosy_ and liczby_ together, which keeps the sum of liczby_ equal to the number of
 * devices that voted.
 */
#include "party/glosowanie.h"

#include <algorithm>
#include <numeric>

namespace impreza {

void Glosowanie::otworz(std::uint32_t nr, const std::array<bool, 4>& do_wyboru) {
    otwarte_ = true;
    nr_ = nr;
    do_wyboru_ = do_wyboru;
    liczby_ = {};
    glosy_.clear();
}

void Glosowanie::porzuc() {
    otwarte_ = false;
    liczby_ = {};
    glosy_.clear();
}

WynikGlosu Glosowanie::glosuj(std::uint32_t nr, std::string_view urzadzenie, int litera) {
    if (!otwarte_ || nr != nr_) {
        return WynikGlosu::Zamkniete;
    }
    if (litera < 0 || litera > 3 || !do_wyboru_[litera]) {
        return WynikGlosu::Niedozwolona;
    }
    // try_emplace leaves an existing entry as it was, so it->second below is still the old answer
    // whose count must drop.
    auto [it, nowy] = glosy_.try_emplace(std::string(urzadzenie), litera);
    if (nowy) {
        liczby_[litera] += 1;
        return WynikGlosu::Przyjety;
    }
    liczby_[it->second] -= 1;
    liczby_[litera] += 1;
    it->second = litera;
    return WynikGlosu::Zastapiony;
}

bool Glosowanie::zaglosowal(std::string_view urzadzenie) const {
    return glosy_.contains(std::string(urzadzenie));
}

std::array<int, 4> procenty(const std::array<int, 4>& liczby) {
    const long suma = std::accumulate(liczby.begin(), liczby.end(), 0L);
    std::array<int, 4> p{};
    if (suma <= 0) {
        return p;
    }
    std::array<long, 4> reszta{};
    int rozdane = 0;
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<int>(100L * liczby[i] / suma);
        reszta[i] = 100L * liczby[i] % suma;
        rozdane += p[i];
    }
    std::array<int, 4> kolejnosc{0, 1, 2, 3};
    std::stable_sort(kolejnosc.begin(), kolejnosc.end(), [&](int a, int b) {
        if (reszta[a] != reszta[b]) {
            return reszta[a] > reszta[b];
        }
        return liczby[a] > liczby[b];
    });
    // Counts 1, 1, 1, 0 give 33, 33, 33, 0 with equal remainders, and the missing point goes to
    // the first: 34, 33, 33, 0.
    for (int k = 0; rozdane < 100; ++k) {
        p[kolejnosc[k % 4]] += 1;
        ++rozdane;
    }
    return p;
}

}  // namespace impreza
