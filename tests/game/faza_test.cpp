// The game's phase: a walk through every phase with both hosts, as a player goes, checking at
// every moment that the timers running are exactly those the phase allows (its own one always
// among them) and that every phase is left again, by the timer it runs or by an input.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "support/gra.h"

namespace {

using gra::Faza;
using wsparcie::Gra;
using wsparcie::Ustawienia;

constexpr char32_t kEnter = 13;
constexpr char32_t kEsc = 27;

class Spacer {
  public:
    explicit Spacer(const Ustawienia& u) : g_(u) { zapisz(); }

    Gra& gra() { return g_; }

    // One input of the player; the phase it leads to.
    Faza zrob(const std::function<void()>& akcja) {
        akcja();
        zapisz();
        return g_.f1().faza();
    }
    Faza klawisz(char32_t k) {
        return zrob([&] { g_.gracz().key(k); });
    }
    Faza klik(std::string_view nazwa) {
        return zrob([&] { EXPECT_TRUE(g_.gracz().click(nazwa)) << nazwa; });
    }
    Faza kod(const std::string& tekst) {
        return zrob([&] {
            g_.gracz().type(tekst);
            g_.gracz().key(kEnter);
        });
    }
    // Lets time pass until the phase changes (at most `limit` ms); the phase it leads to.
    Faza czekaj(std::int64_t limit = 10000) {
        const Faza przed = g_.f1().faza();
        for (std::int64_t t = 0; t < limit && g_.f1().faza() == przed; t += 10) {
            g_.czekaj(10);
            zapisz();
        }
        EXPECT_NE(g_.f1().faza(), przed) << "no timer leads on from phase " << int(przed);
        return g_.f1().faza();
    }
    // Waits until the phase is `cel`, going through whatever comes between.
    void czekaj_na(Faza cel) {
        for (int i = 0; i < 10 && g_.f1().faza() != cel; ++i) {
            czekaj();
        }
        ASSERT_EQ(g_.f1().faza(), cel);
    }

    const std::array<bool, gra::kFaz>& odwiedzone() const { return odwiedzone_; }
    const std::array<bool, gra::kFaz>& opuszczone() const { return opuszczone_; }

  private:
    void zapisz() {
        wsparcie::OknoTestowe& f = g_.f1();
        const Faza teraz = f.faza();
        const gra::OpisFazy& o = gra::opis_fazy(teraz);
        for (int i = 0; i < gra::kZegarow; ++i) {
            const auto z = static_cast<gra::Zegar>(i);
            const wsparcie::OknoTestowe::Zegar& zegar = f.zegary[static_cast<std::size_t>(i)];
            if (o.zegar == z) {
                EXPECT_TRUE(zegar.zegar->enabled())
                    << "phase " << int(teraz) << " without its timer " << zegar.nazwa;
            } else if ((o.moga_trwac & gra::bit(z)) == 0) {
                EXPECT_FALSE(zegar.zegar->enabled())
                    << "phase " << int(teraz) << " with " << zegar.nazwa << " running";
            }
        }
        // The views agree with the phase.
        EXPECT_EQ(f.gra_trwa(), teraz != Faza::bezczynnosc);
        EXPECT_EQ(f.czeka_na_odpowiedz(), teraz == Faza::pytanie_otwarte);
        EXPECT_EQ(g_.stan().poziom == 13, teraz == Faza::milion);
        if (teraz != ostatnia_) {
            opuszczone_[static_cast<std::size_t>(ostatnia_)] = true;
        }
        odwiedzone_[static_cast<std::size_t>(teraz)] = true;
        ostatnia_ = teraz;
    }

    Gra g_;
    Faza ostatnia_ = Faza::ladowanie;
    std::array<bool, gra::kFaz> odwiedzone_{};
    std::array<bool, gra::kFaz> opuszczone_{};
};

std::string litera_klikniecia(int i) {
    return std::string("odp") + "ABCD"[i];
}

TEST(Faza, EveryPhaseIsReachedWithItsTimersAndLedOnByATimerOrAnInput) {
    Ustawienia komputer;
    komputer.pamiec = std::vector<std::string>(12, "0");
    Ustawienia klawiatura = komputer;
    klawiatura.klawiatura = true;
    Spacer a(komputer);
    Spacer b(klawiatura);

    // The computer host: a correct answer, a code, a wrong answer, then the million.
    EXPECT_EQ(a.gra().f1().faza(), Faza::ladowanie);
    EXPECT_EQ(a.czekaj(), Faza::bezczynnosc);
    EXPECT_EQ(a.klik("nowa_gra"), Faza::zapowiedz);
    EXPECT_EQ(a.czekaj(), Faza::wjazd);
    EXPECT_EQ(a.czekaj(), Faza::pojawienie);
    EXPECT_EQ(a.czekaj(), Faza::pytanie_otwarte);
    EXPECT_EQ(a.klik(litera_klikniecia(a.gra().indeks_poprawnej())), Faza::werdykt);
    EXPECT_EQ(a.czekaj(), Faza::dobra);
    EXPECT_EQ(a.czekaj(), Faza::zapowiedz);
    a.czekaj_na(Faza::pytanie_otwarte);
    EXPECT_EQ(a.kod("wombat"), Faza::dobra_z_kodu);
    EXPECT_EQ(a.czekaj(), Faza::zapowiedz);
    a.czekaj_na(Faza::pytanie_otwarte);
    EXPECT_EQ(a.klik(litera_klikniecia((a.gra().indeks_poprawnej() + 1) % 4)), Faza::werdykt);
    EXPECT_EQ(a.czekaj(), Faza::zla);
    EXPECT_EQ(a.czekaj(), Faza::bezczynnosc);
    a.zrob([&] { a.gra().f2().form.close(); });
    EXPECT_EQ(a.klik("nowa_gra"), Faza::zapowiedz);
    a.czekaj_na(Faza::pytanie_otwarte);
    EXPECT_EQ(a.kod("skylarktop"), Faza::dobra_z_kodu);
    a.czekaj_na(Faza::pytanie_otwarte);
    EXPECT_EQ(a.klik(litera_klikniecia(a.gra().indeks_poprawnej())), Faza::werdykt);
    EXPECT_EQ(a.czekaj(), Faza::milion);
    EXPECT_EQ(a.czekaj(), Faza::bezczynnosc);

    // The keyboard host: every step waits for a key; a removed answer's digit does nothing.
    b.czekaj_na(Faza::bezczynnosc);
    EXPECT_EQ(b.klawisz(' '), Faza::start_pytania);
    EXPECT_EQ(b.klawisz(kEnter), Faza::start_wjazdu);
    EXPECT_EQ(b.klawisz(kEnter), Faza::zapowiedz);
    b.czekaj_na(Faza::pytanie_otwarte);
    EXPECT_EQ(b.klawisz(U'9'), Faza::pytanie_otwarte);
    b.zrob([&] { b.gra().czekaj(1000); });
    int usunieta = 0;
    while (b.gra().f1().ekran().odpowiedz[usunieta]->enabled()) {
        ++usunieta;
    }
    EXPECT_EQ(b.klawisz(static_cast<char32_t>(U'1' + usunieta)), Faza::pytanie_otwarte);
    EXPECT_EQ(b.klawisz(static_cast<char32_t>(U'1' + b.gra().indeks_poprawnej())),
              Faza::odpowiedz_zaznaczona);
    EXPECT_EQ(b.klawisz(kEnter), Faza::werdykt);
    EXPECT_EQ(b.czekaj(), Faza::dobra);
    EXPECT_EQ(b.czekaj(), Faza::start_pytania);
    EXPECT_EQ(b.klawisz(kEsc), Faza::start_pytania);  // nothing to resign from yet

    for (int i = 0; i < gra::kFaz; ++i) {
        SCOPED_TRACE("phase " + std::to_string(i));
        EXPECT_TRUE(a.odwiedzone()[static_cast<std::size_t>(i)] ||
                    b.odwiedzone()[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(a.opuszczone()[static_cast<std::size_t>(i)] ||
                    b.opuszczone()[static_cast<std::size_t>(i)]);
    }
}

}  // namespace
