// A lifeline belongs to the question it was asked for. An answer marked while its delay still
// counts down does not cancel it: the result shows at its tick while the question is on screen.
// Once the next question starts, a code takes the game on or the game ends, nothing of the
// lifeline happens any more, and from the answer on the lifeline brings no music back. Each
// sequence is played twice, with the lifeline and without it; from the answer on both games must
// sound and run alike, the next question must open on time and no result of the lifeline may
// show over it.
#include <gtest/gtest.h>

#include "support/gra.h"

namespace {

using wsparcie::Gra;
using wsparcie::Sound;
using wsparcie::Ustawienia;

constexpr char32_t kEnter = 13;

enum class Kolo { Telefon, Publicznosc, Fifti };
enum class Odpowiedz { Klik, Prowadzacy, Kod };

struct Sekwencja {
    const char* nazwa;
    Kolo kolo;
    int zwloka;  // ms from the lifeline to the answer
    bool klawiatura;
    bool pakiet;
    bool dzwiek;
    int poziom;
    Odpowiedz odpowiedz;
    // What must follow besides the twin's sounds: the next question opens this long after the
    // answer (-1 at the top, where the million ends the game with the score table).
    std::int64_t pytanie_po;
    bool wynik_po;  // the lifeline's result is on screen at some moment after the answer
};

// The suspense (1000 ms at levels 1 and 2, 3500/3800 above), the pause (1500 with the pack at
// level 1, 6500 at levels 2 and 7 and after a code with sound, else 3500) and the 5.7 s from the
// start of a question to its open answers (3.7 s at level 2).
const Sekwencja kSekwencje[] = {
    {"audience, right click 0.4 s later", Kolo::Publicznosc, 400, false, false, true, 1,
     Odpowiedz::Klik, 1000 + 3500 + 3700, true},
    {"audience with the pack, right click 2.4 s later", Kolo::Publicznosc, 2400, false, true, true,
     1, Odpowiedz::Klik, 1000 + 1500 + 3700, true},
    {"audience, code 0.4 s later, sound off", Kolo::Publicznosc, 400, false, false, false, 1,
     Odpowiedz::Kod, 3500 + 3700, false},
    {"audience, code 0.4 s later", Kolo::Publicznosc, 400, false, true, true, 1, Odpowiedz::Kod,
     6500 + 3700, false},
    {"audience, keyboard host marks 1 s later", Kolo::Publicznosc, 1000, true, false, true, 3,
     Odpowiedz::Prowadzacy, 50 + 3500 + 5700, true},
    {"audience, keyboard host with the pack marks 4.9 s later", Kolo::Publicznosc, 4900, true, true,
     true, 5, Odpowiedz::Prowadzacy, 50 + 3500 + 5700, false},
    {"phone, right click 1 s later", Kolo::Telefon, 1000, false, false, true, 1, Odpowiedz::Klik,
     1000 + 3500 + 3700, false},
    {"phone with the pack, right click 3 s later", Kolo::Telefon, 3000, false, true, true, 1,
     Odpowiedz::Klik, 1000 + 1500 + 3700, false},
    {"phone, keyboard host marks 5.9 s later", Kolo::Telefon, 5900, true, true, true, 8,
     Odpowiedz::Prowadzacy, 50 + 3500 + 5700, true},
    {"phone's bubble on screen, then a code", Kolo::Telefon, 8100, false, false, true, 4,
     Odpowiedz::Kod, 6500 + 5700, true},
    {"fifty-fifty, right click before its first tick", Kolo::Fifti, 50, false, false, true, 1,
     Odpowiedz::Klik, 1000 + 3500 + 3700, true},
    {"fifty-fifty, right click 0.5 s later", Kolo::Fifti, 500, false, true, true, 6,
     Odpowiedz::Klik, 3500 + 3500 + 5700, true},
    {"phone, then the winning click", Kolo::Telefon, 1000, false, false, true, 12, Odpowiedz::Klik,
     -1, false},
    {"audience, then the winning click", Kolo::Publicznosc, 500, false, true, true, 12,
     Odpowiedz::Klik, -1, true},
    {"fifty-fifty, then the winning click", Kolo::Fifti, 50, false, false, true, 12,
     Odpowiedz::Klik, -1, true},
    {"audience, then the host's winning mark", Kolo::Publicznosc, 2000, true, false, true, 12,
     Odpowiedz::Prowadzacy, -1, false},
    {"phone, then the winning code", Kolo::Telefon, 2000, false, false, true, 12, Odpowiedz::Kod,
     -1, false},
};

struct Przebieg {
    std::vector<Sound> dzwieki;  // from the answer on, times relative to it
    std::int64_t pytanie = -1;   // when the next question opened, relative to the answer
    bool wynik_nie_na_miejscu = false;
    bool wynik_po = false;
    int tabel = 0;
    std::string wygrana;
    bool cisza_na_koniec = true;
};

// The phone's bubble, the audience's chart, or the two answers that fifty-fifty took away.
bool wynik_widac(wsparcie::OknoTestowe& f) {
    int usuniete = 0;
    for (tk::Label* l : f.ekran().odpowiedz) {
        usuniete += !l->enabled();
    }
    return f.ekran().telefon_tlo->visible() || f.ekran().kolega->visible() ||
           f.ekran().podpowiedz->visible() || f.ekran().publika_tlo->visible() ||
           f.ekran().procent[0]->visible() || f.ekran().slupek[0]->visible() || usuniete == 2;
}

// The keyboard host starts a game and runs it with right answers to the question of `poziom`.
void prowadz_do(Gra& g, int poziom) {
    g.czekaj(100);
    g.gracz().key(' ');
    while (true) {
        g.gracz().key(kEnter);
        g.czekaj_na_pytanie();
        ASSERT_TRUE(g.f1().czeka_na_odpowiedz());
        if (g.stan().poziom == poziom) {
            return;
        }
        g.gracz().key(static_cast<char32_t>(U'1' + g.indeks_poprawnej()));
        g.gracz().key(kEnter);
        g.czekaj(7000);
    }
}

Przebieg zagraj(const Sekwencja& s, bool z_kolem) {
    Ustawienia u;
    u.klawiatura = s.klawiatura;
    u.tudum = true;
    u.pakiet = s.pakiet;
    u.dzwiek = s.dzwiek;
    u.pamiec = std::vector<std::string>(12, "0");
    Gra g(u);
    wsparcie::OknoTestowe& f = g.f1();
    Przebieg p;
    auto pokaz = g.f2().form.on_show;
    g.f2().form.on_show = [&] {
        p.tabel += g.f2().form.title() == "Tabela wyników";
        pokaz();
    };
    if (s.klawiatura) {
        prowadz_do(g, s.poziom);
    } else {
        wsparcie::dojdz_do(g, s.poziom);
    }
    if (::testing::Test::HasFatalFailure()) {
        return p;
    }
    if (z_kolem) {
        static const char* kIkony[] = {"telefon", "publicznosc", "fifti"};
        const int i = static_cast<int>(s.kolo);
        if (s.klawiatura) {
            g.gracz().key(static_cast<char32_t>(U'7' + i));
        } else {
            EXPECT_TRUE(g.gracz().press(kIkony[i]));
        }
    }
    g.czekaj(s.zwloka);
    const bool wynik_przed = wynik_widac(f);
    const std::int64_t t0 = g.teraz();
    switch (s.odpowiedz) {
        case Odpowiedz::Klik:
            EXPECT_TRUE(g.kliknij_odpowiedz(g.indeks_poprawnej()));
            break;
        case Odpowiedz::Prowadzacy:
            g.gracz().key(static_cast<char32_t>(U'1' + g.indeks_poprawnej()));
            g.gracz().key(kEnter);
            break;
        case Odpowiedz::Kod:
            g.gracz().type("wombat");
            g.gracz().key(kEnter);
            break;
    }
    bool gotowe = false;  // the next question has started
    for (std::int64_t t = 0; t < 60000; t += 10) {
        g.czekaj(10);
        gotowe = gotowe || f.pytanie_cz.enabled() || g.f1().faza() == gra::Faza::start_pytania;
        if (s.klawiatura && g.f1().gra_trwa() && g.f1().faza() == gra::Faza::start_pytania &&
            !f.pytanie_cz.enabled()) {
            g.gracz().key(kEnter);  // the host starts the next question at once
        }
        if (g.f1().czeka_na_odpowiedz() && p.pytanie < 0) {
            p.pytanie = g.teraz() - t0;
        }
        // A result shows only while its question is on screen: never once the next one has
        // started or the game has ended, and after a code only when it showed before it.
        if (wynik_widac(f)) {
            p.wynik_po = true;
            if (gotowe || !g.f1().gra_trwa() || (s.odpowiedz == Odpowiedz::Kod && !wynik_przed)) {
                p.wynik_nie_na_miejscu = true;
            }
        }
    }
    p.dzwieki = g.dzwieki_od(t0);
    p.wygrana = g.stan().wygrana;
    p.cisza_na_koniec = g.f1().gra_trwa() || g.dzwieki().empty() || !g.dzwieki().back().loop;
    return p;
}

TEST(KoloNalezyDoPytania, NothingOfALifelineOutlivesTheAnswerToItsQuestion) {
    for (const Sekwencja& s : kSekwencje) {
        SCOPED_TRACE(s.nazwa);
        const Przebieg bez = zagraj(s, false);
        const Przebieg z = zagraj(s, true);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(z.dzwieki, bez.dzwieki);
        EXPECT_FALSE(z.wynik_nie_na_miejscu);
        EXPECT_EQ(z.wynik_po, s.wynik_po);
        EXPECT_FALSE(bez.wynik_po);
        EXPECT_TRUE(z.cisza_na_koniec);
        if (s.pytanie_po >= 0) {
            EXPECT_EQ(bez.pytanie, s.pytanie_po);
            EXPECT_EQ(z.pytanie, s.pytanie_po);
        } else {
            // The million: its fanfare is the last sound, then the score table, once.
            ASSERT_FALSE(z.dzwieki.empty());
            EXPECT_EQ(z.dzwieki.back().source, "wav_milion");
            EXPECT_EQ(z.wygrana, "1 MILION zł");
            EXPECT_EQ(z.tabel, 1);
        }
    }
}

}  // namespace
