/*
 * Decides what the friend says. At levels 1..12 one draw settles whether the friend is right, and
 * the next picks a phrase from the matching list; a wrong friend may need further draws for the
 * letter. The phrases are views of string literals, so a Rada can be kept without owning its text.
 */
#include "lifelines/telefon.h"

#include "lifelines/polnapol.h"

namespace kola {

const std::array<std::string_view, 10>& frazy_pewne() {
    static constexpr std::array<std::string_view, 10> kFrazy{
        "To z pewnością",      "Być może to",          "Obstawiam na", "Hmmm... Chyba to jest",
        "To może być",         "Raczej jest to",       "To musi być",  "Najpewniej będzie to",
        "Zdaje mi się, że to", "Bez wątpienia jest to"};
    return kFrazy;
}

const std::array<std::string_view, 6>& frazy_niepewne() {
    static constexpr std::array<std::string_view, 6> kFrazy{
        "Strzelam, że to",       "Być może to",     "Obstawiam na",
        "Hmmm... Chyba to jest", "Może to jest...", "Jestem prawie pewien, że to"};
    return kFrazy;
}

bool przyjaciel_ma_racje(int poziom, const Losuj& losuj) {
    // One draw below n per level; the friend is wrong when it hits w.
    struct Szansa {
        int n;
        int w;
    };
    static constexpr std::array<Szansa, 12> kSzanse{{{499, 87},
                                                     {399, 56},
                                                     {299, 146},
                                                     {249, 189},
                                                     {199, 99},
                                                     {149, 148},
                                                     {79, 77},
                                                     {39, 32},
                                                     {19, 5},
                                                     {5, 4},
                                                     {3, 2},
                                                     {2, 0}}};
    // Keeps poziom - 1 inside the table.
    if (poziom < 1 || poziom > 12) {
        return false;
    }
    // At level 10, {5, 4} makes draws 0..3 right and only 4 wrong, so the friend is right four
    // times in five.
    const Szansa& s = kSzanse[poziom - 1];
    return losuj(s.n) != s.w;
}

Rada zadzwon(int poziom, int poprawna, const Usuniete& usuniete, const Losuj& losuj) {
    if (przyjaciel_ma_racje(poziom, losuj)) {
        const auto& frazy = frazy_pewne();
        // The list's own size bounds the draw, so phrases can be added once the array's declared
        // length is raised too.
        return {frazy[losuj(static_cast<int>(frazy.size()))], poprawna};
    }
    const auto& frazy = frazy_niepewne();
    const std::string_view fraza = frazy[losuj(static_cast<int>(frazy.size()))];
    const bool cos_usunieto = usuniete[0] || usuniete[1] || usuniete[2] || usuniete[3];
    // With answers removed the friend must name one still on screen, so the letter is looked up,
    // not drawn. With A and B left and B correct, the friend says A.
    if (cos_usunieto) {
        return {fraza, zostala_zla(poprawna, usuniete)};
    }
    return {fraza, ktora_zostaje(poprawna, losuj)};
}

}  // namespace kola
