/*
 * Builds the audience's vote and the geometry of its bars. publikuj first draws whether the
 * audience is right, then picks a four-way or a two-way split whose shares add up to 100. A bar
 * starts at slupek_poczatkowy, and rosnij lifts it one step per tick towards the cap given by
 * slupek_koncowy. Nothing is remembered between calls: chance comes in through losuj, so with a
 * seeded source the order of the draws decides the result.
 */
#include "lifelines/publicznosc.h"

#include <algorithm>

namespace kola {

namespace {

// The audience is wrong when a draw below n equals w, so the chance of error is 1 in n whichever w
// within 0..n-1 is used. {2, 0} at level 12 is an even chance.
struct Szansa {
    int n;
    int w;
};

// c = od + a draw below `zakres`.
struct Udzial {
    int od;
    int zakres;
};

int losuj_udzial(Udzial u, const Losuj& losuj) {
    return u.od + losuj(u.zakres);
}

// A triple x, y, z of 0..limit with x + y + z == suma, uniform over all such triples. Counting
// them and picking one by index gives the distribution of drawing triples until one fits, without
// the hundreds of thousands of redraws that a tight fit would need.
std::array<int, 3> trojka(int suma, int limit, const Losuj& losuj) {
    // Counts the y values possible for one x. With suma 40, limit 30 and x = 5, reszta is 35, y
    // runs 5..30 and the count is 26.
    auto ile_z_x = [&](int x) {
        // y in 0..limit with z = suma - x - y in 0..limit.
        const int reszta = suma - x;
        const int od = std::max(0, reszta - limit);
        const int doo = std::min(limit, reszta);
        return doo >= od ? doo - od + 1 : 0;
    };
    // The draw below needs at least one triple, so suma must lie in 0..3 * limit; both callers
    // keep to that.
    int wszystkich = 0;
    for (int x = 0; x <= limit; ++x) {
        wszystkich += ile_z_x(x);
    }
    int k = losuj(wszystkich);
    // The triples lie in blocks by x. Each block passed is taken off k, and what remains is the
    // offset from the lowest y of the block it falls in.
    for (int x = 0; x <= limit; ++x) {
        const int ile = ile_z_x(x);
        if (k < ile) {
            const int y = std::max(0, suma - x - limit) + k;
            return {x, y, suma - x - y};
        }
        k -= ile;
    }
    return {0, 0, suma};  // not reached: the index lies within the count
}

}  // namespace

bool publicznosc_ma_racje(int poziom, const Losuj& losuj) {
    static constexpr std::array<Szansa, 12> kSzanse{{{499, 46},
                                                     {299, 76},
                                                     {199, 167},
                                                     {99, 79},
                                                     {69, 18},
                                                     {59, 55},
                                                     {49, 37},
                                                     {29, 23},
                                                     {19, 15},
                                                     {15, 11},
                                                     {7, 6},
                                                     {2, 0}}};
    // The level is used as an index unchecked; publikuj has already limited it to 1..12.
    const Szansa& s = kSzanse[poziom - 1];
    return losuj(s.n) != s.w;
}

Glosy publikadobrze(int poziom, int poprawna, const Losuj& losuj) {
    static constexpr std::array<Udzial, 12> kUdzialy{{{60, 20},
                                                      {55, 20},
                                                      {50, 20},
                                                      {45, 20},
                                                      {40, 20},
                                                      {35, 20},
                                                      {35, 10},
                                                      {35, 10},
                                                      {30, 10},
                                                      {25, 10},
                                                      {25, 10},
                                                      {25, 10}}};
    // The tightest case is c = 25: the others must make 75 with at most 25 each, which leaves the
    // single triple 25, 25, 25. The correct answer can therefore tie but not trail.
    const int c = losuj_udzial(kUdzialy[poziom - 1], losuj);
    // Each other share is below 100 - c and none exceeds the correct one.
    const std::array<int, 3> t = trojka(100 - c, std::min(c, 99 - c), losuj);
    // The three shares go to B, C, D; the correct answer hands its place to A.
    std::array<int, 3> miejsca{1, 2, 3};
    // For poprawna = 2 the places become 1, 0, 3, which leaves index 2 for c. For 0 the list
    // already fits.
    if (poprawna > 0) {
        miejsca[poprawna - 1] = 0;
    }
    Glosy g;
    g.procent[poprawna] = c;
    for (int i = 0; i < 3; ++i) {
        g.procent[miejsca[i]] = t[i];
    }
    return g;
}

Glosy publikazle(int poprawna, const Losuj& losuj) {
    // The correct answer gets 10..29, so the wrong ones share 71..90; with a limit of 39 each, a
    // fitting triple exists for every c.
    const int c = 10 + losuj(20);
    const std::array<int, 3> t = trojka(100 - c, 39, losuj);
    Glosy g;
    g.procent[poprawna] = c;
    int j = 0;
    for (int i = 0; i < 4; ++i) {
        if (i != poprawna) {
            g.procent[i] = t[j++];
        }
    }
    return g;
}

namespace {

// Marks all four as removed and then clears the two in play, so the other two keep share 0. The
// callers pass c and z that add up to 100, and poprawna and zla must differ.
Glosy dwie(int poprawna, int c, int zla, int z) {
    Glosy g;
    g.usunieta.fill(true);
    g.procent[poprawna] = c;
    g.usunieta[poprawna] = false;
    g.procent[zla] = z;
    g.usunieta[zla] = false;
    return g;
}

}  // namespace

Glosy publikadobrzepol(int poziom, int poprawna, int zla, const Losuj& losuj) {
    static constexpr std::array<Udzial, 12> kUdzialy{{{60, 20},
                                                      {60, 20},
                                                      {55, 20},
                                                      {55, 15},
                                                      {50, 15},
                                                      {50, 15},
                                                      {45, 15},
                                                      {45, 15},
                                                      {45, 10},
                                                      {45, 10},
                                                      {45, 10},
                                                      {45, 10}}};
    int c = losuj_udzial(kUdzialy[poziom - 1], losuj);
    // A right audience gives the correct answer at least half, so lower draws are thrown away.
    // {45, 10} thus yields 50..54, equally likely. The loop can end only because every row reaches
    // 50 or more.
    while (c < 50) {
        c = losuj_udzial(kUdzialy[poziom - 1], losuj);
    }
    return dwie(poprawna, c, zla, 100 - c);
}

Glosy publikazlepol(int poprawna, int zla, const Losuj& losuj) {
    // The wrong answer gets 50..64 and the correct one the rest, so an even split is possible.
    const int k = 50 + losuj(15);
    return dwie(poprawna, 100 - k, zla, k);
}

std::optional<Glosy> publikuj(int poziom, int poprawna, const Usuniete& usuniete,
                              const Losuj& losuj) {
    // Checked before anything is drawn, because poziom - 1 and poprawna index the tables and
    // arrays in the functions called below.
    if (poziom < 1 || poziom > 12 || poprawna < 0 || poprawna > 3) {
        return std::nullopt;
    }
    const bool ma_racje = publicznosc_ma_racje(poziom, losuj);
    if (!(usuniete[0] || usuniete[1] || usuniete[2] || usuniete[3])) {
        return ma_racje ? publikadobrze(poziom, poprawna, losuj) : publikazle(poprawna, losuj);
    }
    // One removed answer is enough to select the two-answer charts, which need the wrong answer to
    // set beside the correct one.
    const int zla = zostala_zla(poprawna, usuniete);
    return ma_racje ? publikadobrzepol(poziom, poprawna, zla, losuj)
                    : publikazlepol(poprawna, zla, losuj);
}

std::string napis(const Glosy& g, int i) {
    return g.usunieta[i] ? " 0%" : std::to_string(g.procent[i]) + "%";
}

Slupek slupek_koncowy(int procent, int slupek_start, int gora_start) {
    // The foot stays at slupek_start + 200 for any share: 30 % is 60 px high with its top at
    // slupek_start + 140.
    const int h = 2 * procent;
    return {slupek_start + 200 - h, h, gora_start + 200 - h};
}

Slupek slupek_poczatkowy(int procent, int slupek_start, int gora_start) {
    // 20 points are 40 px, so subtracting 40 from a lower bar would make its height negative.
    // Either way at most 40 steps remain, which the 41 ticks cover: 30 % starts at 20 px and ends
    // at 60.
    if (procent <= 20) {
        return {slupek_start + 200, 0, gora_start + 200};
    }
    const Slupek k = slupek_koncowy(procent, slupek_start, gora_start);
    return {k.gora + 40, k.wysokosc - 40, k.czapka + 40};
}

std::optional<int> interwal_wzrostu(int licznik) {
    switch (licznik) {
        case 15:
            return 15;
        case 25:
            return 20;
        case 33:
            return 25;
        default:
            return std::nullopt;
    }
}

Slupek rosnij(Slupek s, int cel) {
    // Top and height change together so that the foot stays still. The test is for equality, so
    // cel must not lie below the cap on screen, or the cap would move away from it for good.
    if (s.czapka != cel) {
        s.czapka -= 1;
        s.gora -= 1;
        s.wysokosc += 1;
    }
    return s;
}

}  // namespace kola
