// Where the game stands, for both hosts: one phase at a time, each with the one timer that
// leads it on (or the input it waits for), and the timers that may run on beside it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace gra {

enum class Faza : std::uint8_t {
    ladowanie,             // the base is being loaded: the menu is locked
    bezczynnosc,           // no game: the idle screen (also without a base)
    start_pytania,         // keyboard host: a question is prepared, Enter plays its jingle
    start_wjazdu,          // keyboard host: the jingle has played, Enter starts the slide-in
    zapowiedz,             // the jingle's wait before the slide-in
    wjazd,                 // the slide-in of the question area
    pojawienie,            // the question's lines appear one by one
    pytanie_otwarte,       // the answers are open: answers, lifelines, resigning, codes
    odpowiedz_zaznaczona,  // keyboard host: an answer is marked, Enter calls the verdict
    werdykt,               // the suspense before the verdict
    dobra,                 // correct: the pause before the next question
    dobra_z_kodu,          // a typed code counted as correct: the same pause, and the question
                           // still takes a code or resigning
    zla,                   // wrong: the pause before the game ends
    milion,                // the top of the ladder: the fanfare under the blinking banner
};
inline constexpr int kFaz = static_cast<int>(Faza::milion) + 1;

// The main window's timers, in the order they are made (which breaks ties between timers due
// at once).
enum class Zegar : std::uint8_t {
    ladowanie,
    pytanie_cz,
    anim,
    pojawienie,
    spr,
    dobrze,
    czasprzegr,
    milion,
    fif_cz,
    pub_cz,
    tel_cz,
    wykres,
    glosowanie_cz,
};
inline constexpr int kZegarow = static_cast<int>(Zegar::glosowanie_cz) + 1;

constexpr std::uint16_t bit(Zegar z) {
    return static_cast<std::uint16_t>(1u << static_cast<unsigned>(z));
}

struct OpisFazy {
    Faza faza;
    std::optional<Zegar> zegar;  // started on entering the phase; nothing: it waits for input
    std::uint16_t moga_trwac;    // other timers that go on in it by themselves
    int krok_prowadzacego;       // the keyboard host's step as the phones know it
};

// The lifelines' delays, the audience's chart and the phones' vote: from the open question until
// the question leaves the screen (a result asked for shows also after the answer is marked).
inline constexpr std::uint16_t kZegaryKol = bit(Zegar::fif_cz) | bit(Zegar::pub_cz) |
                                            bit(Zegar::tel_cz) | bit(Zegar::wykres) |
                                            bit(Zegar::glosowanie_cz);

inline constexpr std::array<OpisFazy, kFaz> kOpisyFaz{{
    {Faza::ladowanie, Zegar::ladowanie, 0, 3},
    // A million banner the player left by resigning blinks out on its own.
    {Faza::bezczynnosc, std::nullopt, bit(Zegar::milion), 3},
    {Faza::start_pytania, std::nullopt, 0, 0},
    {Faza::start_wjazdu, std::nullopt, 0, 4},
    {Faza::zapowiedz, Zegar::pytanie_cz, 0, 4},
    // The jingle's count goes on through the slide-in to bring in the music.
    {Faza::wjazd, Zegar::anim, bit(Zegar::pytanie_cz), 4},
    {Faza::pojawienie, Zegar::pojawienie, bit(Zegar::pytanie_cz), 4},
    {Faza::pytanie_otwarte, std::nullopt, kZegaryKol, 1},
    {Faza::odpowiedz_zaznaczona, std::nullopt, kZegaryKol, 2},
    {Faza::werdykt, Zegar::spr, kZegaryKol, 2},
    {Faza::dobra, Zegar::dobrze, kZegaryKol, 2},
    {Faza::dobra_z_kodu, Zegar::dobrze, 0, 2},
    {Faza::zla, Zegar::czasprzegr, kZegaryKol, 2},
    {Faza::milion, Zegar::milion, 0, 2},
}};

static_assert([] {
    for (int i = 0; i < kFaz; ++i) {
        if (static_cast<int>(kOpisyFaz[static_cast<std::size_t>(i)].faza) != i) {
            return false;
        }
    }
    return true;
}());

constexpr const OpisFazy& opis_fazy(Faza f) {
    return kOpisyFaz[static_cast<std::size_t>(f)];
}

// The views the game's rules read.
// The menu is locked: loading, or a game runs.
constexpr bool gra_trwa(Faza f) {
    return f != Faza::bezczynnosc;
}
// The question is fully shown and no answer is marked yet.
constexpr bool czeka_na_odpowiedz(Faza f) {
    return f == Faza::pytanie_otwarte;
}
// The player may still resign or type a code on what is shown.
constexpr bool pytanie_na_ekranie(Faza f) {
    return f == Faza::pytanie_otwarte || f == Faza::dobra_z_kodu || f == Faza::milion;
}
// An answer is marked and its verdict has not come yet.
constexpr bool werdykt_czeka(Faza f) {
    return f == Faza::odpowiedz_zaznaczona || f == Faza::werdykt;
}
// A question is being prepared on screen: the host waits for it.
constexpr bool w_drodze(Faza f) {
    return f == Faza::zapowiedz || f == Faza::wjazd || f == Faza::pojawienie;
}

}  // namespace gra
