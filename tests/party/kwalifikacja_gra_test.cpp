// The qualifying round in a headless game: phones from their own loopback addresses join by
// name, answer over HTTP with set network delays while this thread runs the game's loop, and
// the fastest right one plays the next game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "party/kwalifikacja.h"
#include "party/serwer.h"
#include "questions/szyfer.h"
#include "screens/Unit2.h"
#include "support/gra.h"
#include "support/impreza.h"
#include "toolkit/cp1250.h"
#include "toolkit/keys.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using Zegar = std::chrono::steady_clock;

// Right order: B D A C.
const impreza::PytanieKolejnosci kPytanie{
    "Ułóż od najstarszego:",
    {"Bitwa pod Grunwaldem", "Chrzest Polski", "Unia lubelska", "Koronacja Chrobrego"},
    {1, 3, 0, 2}};

std::int64_t ms_od(Zegar::time_point t0) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Zegar::now() - t0).count();
}

class Kwalifikacja : public ::testing::Test {
  protected:
    void uruchom(int akcji_na_sekunde = 1000, bool z_pytaniami = true) {
        auto folder = wsparcie::Gra::przygotuj(u());
        if (z_pytaniami) {
            folder->zapisz("kolejnosc.pdm", impreza::zapisz_kolejnosci({kPytanie}, "test"));
        }
        gra = std::make_unique<wsparcie::Gra>(u(), std::move(folder));
        gra->czekaj(200);
        imp = std::make_unique<wsparcie::Impreza>(*gra, akcji_na_sekunde);
    }
    static wsparcie::Ustawienia u() {
        wsparcie::Ustawienia u;
        u.klawiatura = true;
        u.dzwiek = false;
        u.tudum = true;  // the jingle, then its question
        return u;
    }
    impreza::Migawka stan() { return gra->f1().migawka(); }
    tk::Label* etykieta(const std::string& nazwa) {
        return dynamic_cast<tk::Label*>(gra->app().find(nazwa));
    }
    std::string napis(const std::string& nazwa) {
        tk::Label* l = etykieta(nazwa);
        return l ? l->caption() : "(brak " + nazwa + ")";
    }
    // Runs the game's loop until `warunek` (at most about 10 s), the timers' clock moving on
    // `krok` ms a turn.
    template <class F>
    void az(F&& warunek, int krok = 20) {
        for (int i = 0; i < 2000 && !warunek(); ++i) {
            gra->czekaj(krok);
            imp->petla(5);
        }
    }
    // A request from another thread while this one runs the loop.
    template <class F>
    auto w_tle(F&& f) {
        return imp->w_tle(std::forward<F>(f));
    }
    int dolacz(const wsparcie::Telefon& t, const std::string& imie) {
        const httplib::Result r = w_tle([&] { return t.post("/kandydat", imie); });
        ostatni_powod = r ? r->body : "";
        return r ? r->status : -1;
    }

    std::unique_ptr<wsparcie::Gra> gra;
    std::unique_ptr<wsparcie::Impreza> imp;
    std::string ostatni_powod;
};

TEST_F(Kwalifikacja, TheFastestRightGuestWinsTimedLessHalfTheirRoundTripAndPlays) {
    uruchom();
    struct Gosc {
        const char* adres;
        int opoznienie;  // ms each way
        int mysli;       // ms from the question on the television to the fourth tap
        const char* litery;
        const char* imie;
    };
    // By arrival Zosia (0 ms away) is first; by the tap it is Łukasz, far from the router.
    const std::vector<Gosc> goscie{
        {"127.0.0.2", 0, 1300, "BDAC", "Zosia"},    {"127.0.0.3", 40, 1250, "BDAC", "Kuba"},
        {"127.0.0.4", 80, 1100, "BDCA", "Ala"},     {"127.0.0.5", 15, 1700, "BDAC", "Ewa Maj"},
        {"127.0.0.6", 150, 1200, "BDAC", "Łukasz"},
    };
    std::vector<std::unique_ptr<wsparcie::Telefon>> tel;
    for (const Gosc& g : goscie) {
        tel.push_back(std::make_unique<wsparcie::Telefon>(*imp, g.adres, g.opoznienie));
        ASSERT_EQ(dolacz(*tel.back(), std::string("  ") + g.imie + " "), 200) << ostatni_powod;
        tel.back()->otworz();
    }
    az([&] { return imp->serwer->podlaczone_telefony() == 5; });
    EXPECT_THAT(stan().kwalifikacja.kandydaci,
                ElementsAre("Zosia", "Kuba", "Ala", "Ewa Maj", "Łukasz"));
    EXPECT_EQ(napis("kwal_kandydaci"), "Kandydaci (5): Zosia, Kuba, Ala, Ewa Maj, Łukasz");
    EXPECT_THAT(stan().akcje, ElementsAre("nowa", "kwalifikacja"));

    // The host's button: the question on the television, its time from now.
    ASSERT_EQ(imp->akcja("kwalifikacja"), 200);
    // The moment the game took as the question's appearance: the server's clock is this
    // process's steady clock in milliseconds.
    const Zegar::time_point pokazano{
        std::chrono::milliseconds(gra->f1().kwalifikacja()->runda().pokazano())};
    const impreza::Migawka m = stan();
    ASSERT_EQ(m.kwalifikacja.etap, 1);
    EXPECT_EQ(m.kwalifikacja.pozycje[0], "Bitwa pod Grunwaldem");
    EXPECT_EQ(m.kwalifikacja.kolejnosc, "");  // never before the reveal
    EXPECT_EQ(napis("kwal_pozycja_1"), "B   Chrzest Polski");
    EXPECT_TRUE(etykieta("kwal_tresc")->showing());
    EXPECT_EQ(imp->akcja("nowa"), 409);  // no game while the round is open

    // The pings measure each phone while the guests think.
    az([&] { return ms_od(pokazano) > 900; });
    std::vector<std::future<int>> odpowiedzi;
    for (std::size_t i = 0; i < goscie.size(); ++i) {
        odpowiedzi.push_back(
            tel[i]->odpowiedz(pokazano, m.kwalifikacja.runda, goscie[i].mysli, goscie[i].litery));
    }
    az([&] { return stan().kwalifikacja.etap == 2; });
    for (std::future<int>& o : odpowiedzi) {
        EXPECT_EQ(o.get(), 200);
    }
    const auto& kw = gra->f1().kwalifikacja()->runda();
    for (std::size_t i = 0; i < goscie.size(); ++i) {
        const impreza::Kandydat* k = kw.kandydat(tel[i]->urzadzenie());
        ASSERT_NE(k, nullptr);
        EXPECT_NEAR(kw.opoznienie(k->urzadzenie), goscie[i].opoznienie, 10) << goscie[i].imie;
    }
    // The reveal: the right order item by item, then those right, fastest first.
    EXPECT_EQ(napis("kwal_pozycja_0"), "1.  B   Chrzest Polski");
    EXPECT_EQ(napis("kwal_pozycja_1"), "2.");
    gra->czekaj(3 * 900 + 50);
    EXPECT_EQ(napis("kwal_pozycja_3"), "4.  C   Unia lubelska");
    const impreza::KwalifikacjaWidok w = stan().kwalifikacja;
    EXPECT_EQ(w.kolejnosc, "BDAC");
    ASSERT_EQ(w.wyniki.size(), 5u);
    const std::vector<std::pair<std::string, int>> oczekiwane{
        {"Łukasz", 1200}, {"Kuba", 1250}, {"Zosia", 1300}, {"Ewa Maj", 1700}};
    for (std::size_t i = 0; i < oczekiwane.size(); ++i) {
        EXPECT_EQ(w.wyniki[i].imie, oczekiwane[i].first);
        EXPECT_TRUE(w.wyniki[i].dobrze);
        // The tap's moment, whatever the distance: the times compensate within 10 ms.
        EXPECT_NEAR(w.wyniki[i].czas_ms, oczekiwane[i].second, 10) << oczekiwane[i].first;
    }
    EXPECT_EQ(w.wyniki[4].imie, "Ala");
    EXPECT_FALSE(w.wyniki[4].dobrze);
    EXPECT_EQ(w.zwyciezca, "Łukasz");
    EXPECT_THAT(napis("kwal_wynik_0"), HasSubstr("1. Łukasz  1,2"));
    EXPECT_EQ(napis("kwal_stan"), "Gra teraz: Łukasz!");

    // The winner plays: the name on the television through the game, then offered as the nick.
    ASSERT_EQ(imp->akcja("nowa"), 200);
    EXPECT_TRUE(etykieta("kwal_gracz")->showing());
    EXPECT_EQ(napis("kwal_gracz"), "Gra: Łukasz");
    EXPECT_FALSE(etykieta("kwal_tresc")->showing());
    for (int poziom = 1; poziom <= 2; ++poziom) {
        ASSERT_EQ(imp->akcja("dalej"), 200);
        gra->czekaj_na_pytanie();
        ASSERT_EQ(imp->akcja(std::string(1, static_cast<char>('A' + gra->indeks_poprawnej()))),
                  200);
        ASSERT_EQ(imp->akcja("dalej"), 200);
        gra->czekaj(7100);
    }
    ASSERT_EQ(imp->akcja("dalej"), 200);
    gra->czekaj_na_pytanie();
    ASSERT_EQ(imp->akcja("rezygnuj"), 200);
    ASSERT_TRUE(gra->f2().czeka_na_nick());
    EXPECT_EQ(gra->f2().nick->text(), "Łukasz");
    gra->gracz().key(tk::keys::Enter);
    const std::vector<std::string> wyniki = gra->folder().czytaj("scores.dkw");
    bool jest = false;
    for (const std::string& l : wyniki) {
        jest = jest || tk::cp1250_to_utf8(szyfer::odszyfruj(l)) == "Łukasz";
    }
    EXPECT_TRUE(jest);
    // The evening's table, on the television and for the host.
    const impreza::Migawka po = stan();
    ASSERT_EQ(po.wieczor.size(), 1u);
    EXPECT_EQ(po.wieczor[0].imie, "Łukasz");
    EXPECT_EQ(po.wieczor[0].poziom, 2);
    EXPECT_EQ(po.wieczor[0].kwota, "1 000 zł");
    EXPECT_EQ(napis("kwal_wieczor"), "Wieczór: 1. Łukasz 1 000 zł");
    EXPECT_TRUE(etykieta("kwal_wieczor")->showing());
    EXPECT_FALSE(etykieta("kwal_stan")->showing());  // the round is over
    EXPECT_FALSE(etykieta("kwal_gracz")->showing());
    const std::string json = imp->klient().Get(imp->h + "/stan")->body;
    EXPECT_THAT(json, HasSubstr("\"wieczor\":[{\"imie\":\"Łukasz\",\"poziom\":2"));
    imp->serwer->zatrzymaj();  // closes the phones' pages
}

TEST_F(Kwalifikacja, BadRequestsAreRefusedWithTheirReasonAndChangeNothing) {
    uruchom();
    wsparcie::Telefon ola(*imp, "127.0.0.2", 0), obcy(*imp, "127.0.0.3", 0);
    ASSERT_EQ(dolacz(ola, "Ola"), 200);
    struct Przypadek {
        const char* co;
        std::function<httplib::Result()> prosba;
        int status;
        const char* powod;
    };
    std::uint32_t runda = 0;
    const std::vector<Przypadek> przed_runda{
        {"joining twice", [&] { return ola.post("/kandydat", "Ola Druga"); }, 409,
         "Ten telefon jest już na liście kandydatów."},
        {"a name taken", [&] { return obcy.post("/kandydat", "OLA"); }, 409,
         "To imię jest już zajęte. Wybierz inne."},
        {"markup", [&] { return obcy.post("/kandydat", "<b>Ala</b>"); }, 409,
         "Imię może zawierać tylko litery, cyfry, spacje oraz znaki - . '"},
        {"a control character", [&] { return obcy.post("/kandydat", "Ala\x07"); }, 409,
         "Imię może zawierać tylko litery"},
        {"too long", [&] { return obcy.post("/kandydat", std::string(21, 'a')); }, 409,
         "najwyżej 20 znaków"},
        {"empty", [&] { return obcy.post("/kandydat", " \t "); }, 409, "Wpisz swoje imię."},
        {"no round yet", [&] { return ola.post("/ulozenie/1/ABCD"); }, 409,
         "Ta runda już się skończyła."},
        {"a forged phone",
         [&] {
             return ola.klient().Post(
                 imp->a + "/kandydat",
                 {{"Cookie", "dk_tel=0123456789abcdef0123456789abcdef"}, {"X-Dukatowo", "1"}},
                 "Ela", "text/plain");
         },
         400, ""},
    };
    const auto sprawdz = [&](const std::vector<Przypadek>& przypadki) {
        for (const Przypadek& p : przypadki) {
            const impreza::Migawka przed = stan();
            const httplib::Result r = w_tle(p.prosba);
            ASSERT_TRUE(r) << p.co;
            EXPECT_EQ(r->status, p.status) << p.co;
            EXPECT_THAT(r->body, HasSubstr(p.powod)) << p.co;
            EXPECT_EQ(stan(), przed) << p.co;  // nothing changed
        }
    };
    sprawdz(przed_runda);
    EXPECT_THAT(stan().kwalifikacja.kandydaci, ElementsAre("Ola"));

    ASSERT_EQ(imp->akcja("kwalifikacja"), 200);
    runda = stan().kwalifikacja.runda;
    const std::string r = std::to_string(runda);
    sprawdz({
        {"not a candidate", [&] { return obcy.post("/ulozenie/" + r + "/BDAC"); }, 409,
         "Najpierw dołącz jako kandydat."},
        {"another round",
         [&] { return ola.post("/ulozenie/" + std::to_string(runda + 1) + "/BDAC"); }, 409,
         "Ta runda już się skończyła."},
        {"not a permutation", [&] { return ola.post("/ulozenie/" + r + "/AABC"); }, 409,
         "Ułóż wszystkie cztery odpowiedzi, każdą raz."},
        {"not letters", [&] { return ola.post("/ulozenie/" + r + "/ABCE"); }, 404, ""},
    });
    // Ola's answer ends the round (she is the only candidate); anything after it is refused.
    const httplib::Result dobra = w_tle([&] { return ola.post("/ulozenie/" + r + "/BDAC"); });
    ASSERT_TRUE(dobra);
    EXPECT_EQ(dobra->status, 200);
    EXPECT_EQ(stan().kwalifikacja.etap, 2);
    gra->czekaj(4000);
    sprawdz({
        {"a second answer", [&] { return ola.post("/ulozenie/" + r + "/BDCA"); }, 409,
         "Ta runda już się skończyła."},
    });
    // The television shows only the names taken; a long list is cut and counted.
    EXPECT_EQ(napis("kwal_kandydaci"), "Kandydaci (1): Ola");
    for (int i = 0; i < 12; ++i) {
        wsparcie::Telefon t(*imp, "127.0.0." + std::to_string(10 + i), 0);
        ASSERT_EQ(dolacz(t, std::string("Gość ") + static_cast<char>('A' + i)), 200);
    }
    EXPECT_EQ(napis("kwal_kandydaci"),
              "Kandydaci (13): Ola, Gość A, Gość B, Gość C, Gość D … i jeszcze 8");
}

TEST_F(Kwalifikacja, ABurstOfTapsIsHeldBackAndARoundWithoutAWinnerMayBeRunAgain) {
    uruchom(4);
    wsparcie::Telefon ola(*imp, "127.0.0.2", 0);
    ASSERT_EQ(dolacz(ola, "Ola"), 200);
    EXPECT_EQ(imp->akcja("kwalifikacja"), 200);
    const std::string r = std::to_string(stan().kwalifikacja.runda);
    // A wrong answer ends the round; the taps that follow in the same second are refused
    // with 429 before they reach the game.
    std::vector<int> statusy = w_tle([&] {
        std::vector<int> s;
        for (int i = 0; i < 8; ++i) {
            const httplib::Result x = ola.post("/ulozenie/" + r + "/ABCD");
            s.push_back(x ? x->status : -1);
        }
        return s;
    });
    EXPECT_EQ(statusy[0], 200);
    // The limiter's burst (4, one of them spent on joining) lets a few through to be refused
    // by the game; the rest never reach it.
    EXPECT_GE(std::count(statusy.begin(), statusy.end(), 429), 4);
    EXPECT_EQ(std::count(statusy.begin() + 1, statusy.end(), 409) +
                  std::count(statusy.begin(), statusy.end(), 429),
              7);
    gra->czekaj(4000);
    EXPECT_EQ(stan().kwalifikacja.zwyciezca, "");
    EXPECT_THAT(napis("kwal_stan"), HasSubstr("Prowadzący może zadać inne pytanie"));
    // Nobody was right: the host may ask again (the key at the computer), the same question
    // once the evening's deck is spent.
    EXPECT_THAT(stan().akcje, ::testing::Contains("kwalifikacja"));
    gra->gracz().key(U'k');
    EXPECT_EQ(stan().kwalifikacja.etap, 1);
    EXPECT_EQ(stan().kwalifikacja.runda, std::stoul(r) + 1);
}

TEST_F(Kwalifikacja, WithoutOrderingQuestionsTheRoundIsUnavailableAndTheGameGoesOn) {
    struct Przypadek {
        const char* co;
        std::function<void(wsparcie::Folder&)> pliki;
        const char* komunikat;  // the message at start, or "" for none
    };
    std::vector<std::string> uszkodzony = impreza::zapisz_kolejnosci({kPytanie}, "test");
    uszkodzony[2][3] = uszkodzony[2][3] == 'a' ? 'b' : 'a';
    const std::vector<Przypadek> przypadki{
        {"missing", [](wsparcie::Folder&) {}, ""},
        {"damaged", [&](wsparcie::Folder& f) { f.zapisz("kolejnosc.pdm", uszkodzony); },
         "pytanie nr 1 jest nieczytelne. Runda kwalifikacyjna jest niedostępna; gra toczy się "
         "dalej."},
        {"short", [](wsparcie::Folder& f) { f.zapisz("kolejnosc.pdm", {"x"}); }, "brak nagłówka"},
    };
    for (const Przypadek& p : przypadki) {
        auto folder = wsparcie::Gra::przygotuj(u());
        p.pliki(*folder);
        gra = std::make_unique<wsparcie::Gra>(u(), std::move(folder));
        gra->czekaj(200);
        const std::size_t komunikaty = gra->backend().messages.size();
        imp = std::make_unique<wsparcie::Impreza>(*gra, 1000);
        const auto& m = gra->backend().messages;
        if (std::string(p.komunikat).empty()) {
            EXPECT_EQ(m.size(), komunikaty) << p.co;
        } else {
            ASSERT_EQ(m.size(), komunikaty + 1) << p.co;
            EXPECT_THAT(m.back().text, HasSubstr(p.komunikat)) << p.co;
        }
        wsparcie::Telefon ola(*imp, "127.0.0.2", 0);
        EXPECT_EQ(dolacz(ola, "Ola"), 200) << p.co;
        EXPECT_FALSE(stan().kwalifikacja.dostepna) << p.co;
        EXPECT_EQ(imp->akcja("kwalifikacja"), 409) << p.co;
        EXPECT_THAT(napis("kwal_stan"), HasSubstr("kolejnosc.pdm")) << p.co;
        EXPECT_EQ(imp->akcja("nowa"), 200) << p.co;  // the game goes on
        imp.reset();
        gra.reset();
    }
}

}  // namespace
