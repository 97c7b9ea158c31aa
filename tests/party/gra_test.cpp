// Party mode in a whole game: the host plays only through the web actions, the audience votes
// from phones, all over HTTP on 127.0.0.1 while this thread runs the game's loop.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <numeric>
#include <thread>

#include "party/serwer.h"
#include "questions/szyfer.h"
#include "support/gra.h"
#include "support/impreza.h"
#include "support/przegladarka.h"
#include "toolkit/cp1250.h"
#include "toolkit/keys.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using wsparcie::Gra;

constexpr const char* kSkrypt = "<script>alert(1)</script> & \"cudzysłów\"";

// Every visible caption on the main window, so that a test can look for the answer on it.
void napisy(const tk::Control& c, std::vector<std::string>& out) {
    if (!c.visible()) {
        return;
    }
    if (const auto* l = dynamic_cast<const tk::Label*>(&c)) {
        out.push_back(l->caption());
    }
    for (const auto& k : c.children()) {
        napisy(*k, out);
    }
}

struct Opcje {
    bool impreza = true;
    bool sparuj = true;           // the harness's host phone pairs at once
    int akcji_na_sekunde = 1000;  // the limiter has its own test; the games go at test speed
};

class Impreza : public ::testing::Test {
  protected:
    void uruchom(const Opcje& o = {}) {
        // Hints on (the marker file and the fifth line of conf.cfg), the keyboard host, the
        // jingle followed by its question, and a level-1 question that carries markup.
        auto folder = std::make_unique<wsparcie::Folder>();
        folder->zapisz("conf.cfg", {"0", "1", "0", "1", "1"});
        folder->zapisz("godmode.txt", {"x"});
        std::array<std::vector<baza::Pytanie>, 12> poziomy;
        for (int l = 0; l < 12; ++l) {
            for (int n = 0; n < 3; ++n) {
                poziomy[l].push_back(wsparcie::pytanie_testowe(l + 1, n));
            }
        }
        for (baza::Pytanie& p : poziomy[0]) {
            p.pyt1 = tk::utf8_to_cp1250(kSkrypt);
        }
        folder->zapisz("pytania.pdm", szyfer::szyfruj(baza::zbuduj_plain(poziomy, "2026-12-16")));
        folder->zapisz("q.dkw", {"n"});
        std::vector<std::string> wyniki;
        for (int i = 0; i < 10; ++i) {
            wyniki.insert(wyniki.end(), {"0", "---"});
        }
        folder->zapisz("scores.dkw", szyfer::szyfruj(wyniki));
        wsparcie::Ustawienia u;
        u.klawiatura = true;
        u.tudum = true;
        u.dzwiek = false;
        gra = std::make_unique<Gra>(u, std::move(folder));
        gra->czekaj(200);  // the base is loaded
        if (!o.impreza) {
            return;
        }
        imp = std::make_unique<wsparcie::Impreza>(*gra, o.akcji_na_sekunde, 20, o.sparuj);
        h = imp->h;
        a = imp->a;
    }

    httplib::Client klient() const { return imp->klient(); }
    template <class F>
    auto w_tle(F&& zadanie) {
        return imp->w_tle(std::forward<F>(zadanie));
    }
    int akcja(const std::string& nazwa) { return imp->akcja(nazwa); }
    // What the host page gets now; it must be the game's own snapshot.
    impreza::Migawka stan() {
        const httplib::Result r = klient().Get(h + "/stan");
        EXPECT_TRUE(r && r->status == 200);
        const impreza::Migawka m = gra->f1().migawka();
        EXPECT_EQ(r ? r->body : "", impreza::json_prowadzacego(m));
        return m;
    }
    // The television shows no hint with the answer while the verdict is awaited.
    void bez_odpowiedzi_na_ekranie() {
        std::vector<std::string> widac;
        napisy(gra->f1().form, widac);
        for (const std::string& n : widac) {
            EXPECT_THAT(n, Not(HasSubstr("Odpowiedź:"))) << "poziom " << gra->stan().poziom;
        }
    }
    void otworz_pytanie() {
        ASSERT_EQ(akcja("dalej"), 200);  // the jingle, the question follows by itself
        gra->czekaj_na_pytanie();
        ASSERT_TRUE(gra->f1().czeka_na_odpowiedz());
    }
    std::vector<std::string> telefony(int ile) { return imp->telefony(ile); }
    int glos(const std::string& ciasteczko, std::uint32_t nr, char litera) {
        return imp->glos(ciasteczko, nr, litera);
    }
    // Votes of `litery[i]` from phone i, one after another.
    std::vector<int> glosuj(const std::vector<std::string>& tel, const std::string& litery) {
        const std::uint32_t nr = gra->f1().glosowanie.nr();
        return w_tle([&] {
            std::vector<int> s;
            for (std::size_t i = 0; i < litery.size(); ++i) {
                s.push_back(glos(tel[i], nr, litery[i]));
            }
            return s;
        });
    }
    // The audience chart as the television shows it once it has grown.
    std::array<int, 4> wykres() {
        gra->czekaj(1000);
        std::array<int, 4> p{};
        for (int i = 0; i < 4; ++i) {
            const std::string n = gra->f1().ekran().procent[i]->caption();
            p[i] = std::stoi(n.substr(n.find_first_not_of(' ')));
            // 2 px per point, and the cap on the top of the bar.
            EXPECT_EQ(gra->f1().ekran().slupek[i]->height(), 2 * p[i]) << i;
            EXPECT_EQ(gra->f1().ekran().gora[i]->top() - gra->stan().gora_start,
                      gra->f1().ekran().slupek[i]->top() - gra->stan().slupek_start);
        }
        return p;
    }

    std::unique_ptr<Gra> gra;
    std::unique_ptr<wsparcie::Impreza> imp;  // after the game: it stops first
    std::string h;
    std::string a;
};

TEST_F(Impreza, AWholeGameRunByTheHostsPhoneOnly) {
    uruchom();
    impreza::Migawka m = stan();
    EXPECT_EQ(m.faza, 3);
    EXPECT_THAT(m.akcje, ElementsAre("nowa"));
    // The audience's code on the idle screen; the host's is gone once the host's phone paired.
    EXPECT_FALSE(gra->f1().qr_prowadzacego->visible());
    EXPECT_TRUE(gra->f1().qr_publicznosci->visible());

    ASSERT_EQ(akcja("nowa"), 200);
    m = stan();
    EXPECT_TRUE(m.gra_trwa);
    EXPECT_EQ(m.poziom, 1);
    EXPECT_EQ(m.stawka, "500 zł");
    EXPECT_THAT(m.akcje, ElementsAre("dalej"));
    EXPECT_FALSE(gra->f1().qr_prowadzacego->visible());

    // Levels 1 and 2: the answer, then the verdict. Level 1 holds markup in its question; the
    // page gets it as text in a JSON string and nothing else.
    for (int poziom = 1; poziom <= 2; ++poziom) {
        otworz_pytanie();
        bez_odpowiedzi_na_ekranie();
        m = stan();
        EXPECT_EQ(m.faza, 1);
        EXPECT_TRUE(m.pytanie_widac);
        EXPECT_EQ(m.poprawna, gra->indeks_poprawnej());
        EXPECT_THAT(m.akcje,
                    ElementsAre("A", "B", "C", "D", "telefon", "publicznosc", "fifti", "rezygnuj"));
        if (poziom == 1) {
            EXPECT_EQ(m.pytanie[0], kSkrypt);
            const std::string json = klient().Get(h + "/stan")->body;
            EXPECT_THAT(json, Not(HasSubstr("<script")));
            EXPECT_THAT(json, HasSubstr("\\u003cscript\\u003e"));
        }
        const std::string litera(1, static_cast<char>('A' + m.poprawna));
        ASSERT_EQ(akcja(litera), 200);
        bez_odpowiedzi_na_ekranie();
        m = stan();
        EXPECT_EQ(m.faza, 2);
        EXPECT_EQ(m.zaznaczona, m.poprawna);
        EXPECT_EQ(m.werdykt, -1);
        EXPECT_THAT(m.akcje, ElementsAre("dalej"));
        EXPECT_EQ(akcja("A"), 409);  // a second answer: the keyboard could not do that now
        ASSERT_EQ(akcja("dalej"), 200);
        gra->czekaj(100);
        m = stan();
        EXPECT_EQ(m.werdykt, 1);
        // The page shows the question on the television, not the one that comes next.
        EXPECT_EQ(m.poziom, poziom);
        EXPECT_EQ(m.stawka, poziom == 1 ? "500 zł" : "1 000 zł");
        EXPECT_EQ(m.napis, "To jest prawidłowa odpowiedź!");
        EXPECT_EQ(akcja("dalej"), 409);  // one verdict per answer
        gra->czekaj(7000);               // the pause before the next question
        EXPECT_EQ(stan().faza, 0);
    }

    // Level 3: fifty-fifty, then a removed answer cannot be marked.
    otworz_pytanie();
    ASSERT_EQ(akcja("fifti"), 200);
    gra->czekaj(1200);
    m = stan();
    EXPECT_TRUE(m.kola[2].uzyte);
    EXPECT_EQ(std::count(m.usuniete.begin(), m.usuniete.end(), true), 2);
    EXPECT_FALSE(m.usuniete[m.poprawna]);
    EXPECT_THAT(m.akcje, Not(Contains("fifti")));
    const int usunieta = static_cast<int>(std::find(m.usuniete.begin(), m.usuniete.end(), true) -
                                          m.usuniete.begin());
    const impreza::Migawka przed = stan();
    EXPECT_EQ(akcja(std::string(1, static_cast<char>('A' + usunieta))), 409);
    EXPECT_EQ(stan(), przed);  // refused, and nothing changed

    // The friend: the letter and the phrase reach the page; "dalej" closes the bubble.
    ASSERT_EQ(akcja("telefon"), 200);
    EXPECT_TRUE(stan().kola[0].trwa);
    gra->czekaj(6500);
    m = stan();
    EXPECT_GE(m.telefon_litera, 0);
    EXPECT_FALSE(m.telefon_fraza.empty());
    EXPECT_THAT(m.akcje, Contains("dalej"));
    gra->czekaj(2500);
    ASSERT_EQ(akcja("dalej"), 200);
    EXPECT_EQ(stan().telefon_litera, -1);
    bez_odpowiedzi_na_ekranie();

    // Resigning takes home what resigning promised.
    const std::string obiecane = stan().rezygnacja;
    EXPECT_EQ(obiecane, "1 000 zł");
    ASSERT_EQ(akcja("rezygnuj"), 200);
    EXPECT_EQ(gra->stan().wygrana, obiecane);
    m = stan();
    EXPECT_FALSE(m.gra_trwa);
    // The sum earns a place in the score table: no new game from the phone until the nick is
    // typed at the computer, and the page says so.
    EXPECT_TRUE(m.tabela_czeka);
    EXPECT_THAT(m.akcje, IsEmpty());
    EXPECT_EQ(akcja("nowa"), 409);
    gra->gracz().type("Ola");
    gra->gracz().key(tk::keys::Enter);
    m = stan();
    EXPECT_FALSE(m.tabela_czeka);
    EXPECT_THAT(m.akcje, ElementsAre("nowa"));  // the next game can start from the phone
}

// A lost phone: 0 at the computer shows a fresh host's code, also during a game, until a phone
// pairs with it; the old phone can do nothing more.
TEST_F(Impreza, ZeroAtTheComputerShowsAFreshHostsCode) {
    uruchom();
    ASSERT_EQ(akcja("nowa"), 200);
    EXPECT_FALSE(gra->f1().qr_prowadzacego->visible());
    const std::string stary =
        dynamic_cast<tk::Label&>(*gra->f1().form.find("token_prowadzacego")).caption();
    gra->gracz().key(U'0');
    EXPECT_TRUE(gra->f1().qr_prowadzacego->visible());
    EXPECT_FALSE(
        gra->f1().qr_publicznosci->visible());  // the audience's code waits for the idle screen
    const std::string nowy =
        dynamic_cast<tk::Label&>(*gra->f1().form.find("token_prowadzacego")).caption();
    EXPECT_NE(nowy, stary);
    EXPECT_EQ(nowy, "/h/" + imp->serwer->token_prowadzacego());
    EXPECT_EQ(akcja("dalej"), 403);
    const std::string c = w_tle([&] {
        return wsparcie::zapytaj("127.0.0.3", imp->serwer->port(),
                                 wsparcie::zadanie("GET", nowy + "/", imp->serwer->port()))
            .naglowek("Set-Cookie");
    });
    EXPECT_THAT(c, HasSubstr("dk_prow="));
    imp->petla(50);
    EXPECT_FALSE(gra->f1().qr_prowadzacego->visible());
}

// The host's page in a real browser: the server cuts its stream, the game goes on meanwhile,
// and the page shows the current game again within 3 s without a reload.
TEST_F(Impreza, TheHostsPageConnectsAgainWhenItsStreamIsCut) {
    if (!wsparcie::Przegladarka::jest()) {
        GTEST_SKIP() << "chromium is not installed";
    }
    uruchom({.sparuj = false});
    const std::string profil = (std::filesystem::temp_directory_path() /
                                ("dukatowo-chromium-" + std::to_string(imp->serwer->port())))
                                   .string();
    wsparcie::Przegladarka b(profil);
    ASSERT_TRUE(b.gotowa());
    const auto czekaj_na = [&](const std::string& wyrazenie, const std::string& wartosc) {
        for (int i = 0; i < 30; ++i) {  // 30 turns of 100 ms: 3 s
            if (b.wartosc(wyrazenie) == wartosc) {
                return true;
            }
            imp->petla(100);
        }
        return false;
    };
    ASSERT_TRUE(b.otworz("http://127.0.0.1:" + std::to_string(imp->serwer->port()) + h + "/"));
    ASSERT_TRUE(czekaj_na("document.getElementById('lacze').textContent", "połączono"));
    gra->gracz().key(U' ');  // a new game, from the keyboard at the computer
    gra->app().settle();
    ASSERT_TRUE(czekaj_na("document.getElementById('stawka').textContent", "500 zł"));

    imp->serwer->rozlacz_strony();
    gra->gracz().key(tk::keys::Enter);  // the jingle, while the page has no stream
    gra->app().settle();
    EXPECT_TRUE(
        czekaj_na("document.getElementById('dzingiel').textContent", "♪ Gra dżingiel pytania…"));
    EXPECT_EQ(b.wartosc("document.getElementById('lacze').textContent"), "połączono");
    EXPECT_EQ(b.wartosc("performance.getEntriesByType('navigation').length"), "1");  // no reload
    EXPECT_EQ(imp->serwer->strumienie_prowadzacego(), 1);
    const std::filesystem::path zrzut =
        std::filesystem::temp_directory_path() / "dukatowo-host-reconnect.png";
    EXPECT_TRUE(b.zrzut(zrzut.string()));
    std::filesystem::remove_all(profil);
}

TEST_F(Impreza, WithoutPartyModeTheHintStillShowsTheAnswer) {
    // The same game without the phones: the hint is there, so the check above can see it.
    uruchom({.impreza = false});
    gra->gracz().key(U' ');
    gra->gracz().key(tk::keys::Enter);
    gra->czekaj_na_pytanie();
    gra->gracz().key(U'1');
    std::vector<std::string> widac;
    napisy(gra->f1().form, widac);
    EXPECT_THAT(widac, Contains("Odpowiedź: " + gra->stan().poprawna));
}

TEST_F(Impreza, ActionsAreCheckedLikeKeysAndLimitedPerClient) {
    uruchom({.akcji_na_sekunde = 4});
    // Not the keyboard host: no host action at all.
    gra->ustaw([](ustawienia::Ustawienia& s) { s.prowadzacy = ustawienia::Prowadzacy::komputer; });
    gra->app().settle();
    EXPECT_EQ(akcja("nowa"), 409);
    EXPECT_FALSE(stan().gra_trwa);
    EXPECT_FALSE(stan().prowadzacy_klawiatura);
    gra->ustaw(
        [](ustawienia::Ustawienia& s) { s.prowadzacy = ustawienia::Prowadzacy::klawiatura; });
    gra->app().settle();
    struct Przypadek {
        const char* akcja;
        int status;
    };
    // On the idle screen only a new game can start; nothing else changes anything.
    for (const Przypadek& p : {Przypadek{"dalej", 409}, {"A", 409}, {"rezygnuj", 409}}) {
        const impreza::Migawka przed = stan();
        EXPECT_EQ(akcja(p.akcja), p.status) << p.akcja;
        EXPECT_EQ(stan(), przed) << p.akcja;
    }
    // A burst: some are refused with 429 before they reach the game.
    const std::vector<int> s = w_tle([&] {
        std::vector<int> w;
        auto c = klient();
        for (int i = 0; i < 10; ++i) {
            w.push_back(c.Post(h + "/akcja/A")->status);
        }
        return w;
    });
    EXPECT_GE(std::count(s.begin(), s.end(), 429), 5);
    EXPECT_EQ(std::count(s.begin(), s.end(), 429) + std::count(s.begin(), s.end(), 409), 10);
}

struct Glosowanie {
    const char* nazwa;
    bool fifti;
    std::string glosy;            // the letter of phone i
    std::array<int, 4> procenty;  // the chart, or -1s when the studio audience answers
};

class Glosy : public Impreza, public ::testing::WithParamInterface<Glosowanie> {};

TEST_P(Glosy, TheChartShowsThePhonesVotesFromThreeOn) {
    const Glosowanie& p = GetParam();
    uruchom();
    ASSERT_EQ(akcja("nowa"), 200);
    otworz_pytanie();
    if (p.fifti) {
        ASSERT_EQ(akcja("fifti"), 200);
        gra->czekaj(1200);
    }
    const std::vector<std::string> tel = telefony(static_cast<int>(p.glosy.size()) + 1);
    ASSERT_EQ(akcja("publicznosc"), 200);
    impreza::Migawka m = stan();
    ASSERT_TRUE(m.glosowanie);
    EXPECT_EQ(m.pozostalo, 20);
    EXPECT_THAT(m.akcje, Contains("koniec_glosowania"));
    EXPECT_THAT(m.akcje, Not(Contains("fifti")));  // no other lifeline while the phones vote
    EXPECT_TRUE(gra->f1().napis_glosowania->visible());
    // The audience sees the question and the answers in play, never the right one.
    const std::string dla_publicznosci = klient().Get(a + "/stan")->body;
    EXPECT_THAT(dla_publicznosci, Not(HasSubstr("poprawna")));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.do_wyboru[i], !m.usuniete[i]);
    }

    // The letters given are translated onto the answers in play: 'x' is the right one, 'y' the
    // wrong one left after fifty-fifty; other letters are taken as they are.
    const int dobra = m.poprawna;
    int zla = -1;
    for (int i = 0; i < 4; ++i) {
        if (i != dobra && !m.usuniete[i]) {
            zla = i;
        }
    }
    std::string litery;
    for (char c : p.glosy) {
        litery += c == 'x' ? static_cast<char>('A' + dobra)
                           : (c == 'y' ? static_cast<char>('A' + zla) : c);
    }
    for (int s : glosuj(tel, litery)) {
        EXPECT_EQ(s, 200);
    }
    gra->czekaj(5000);  // the delay waits for the vote, not for its usual 3.8 s
    EXPECT_TRUE(stan().glosowanie);
    EXPECT_FALSE(gra->f1().ekran().publika_tlo->visible());
    gra->czekaj(15100);                   // 20 s after the opening: closed by the time
    EXPECT_EQ(glosuj(tel, "A")[0], 409);  // too late
    const std::array<int, 4> wynik = wykres();
    m = stan();
    EXPECT_FALSE(m.glosowanie);
    EXPECT_TRUE(m.wykres);
    EXPECT_EQ(std::accumulate(wynik.begin(), wynik.end(), 0), 100);
    if (p.procenty[0] < 0) {
        EXPECT_FALSE(m.wykres_z_glosow);
        EXPECT_EQ(gra->f1().napis_glosowania->caption(),
                  "Za mało głosów z telefonów – odpowiedziała publiczność w studiu");
        EXPECT_TRUE(gra->f1().napis_glosowania->visible());
    } else {
        EXPECT_TRUE(m.wykres_z_glosow);
        EXPECT_FALSE(gra->f1().napis_glosowania->visible());
        std::array<int, 4> oczekiwane = p.procenty;
        if (p.fifti) {
            // Given as {right, wrong left}: placed on their letters, the removed ones at 0.
            oczekiwane = {};
            oczekiwane[dobra] = p.procenty[0];
            oczekiwane[zla] = p.procenty[1];
        }
        EXPECT_EQ(wynik, oczekiwane);
    }
    for (int i = 0; i < 4; ++i) {
        if (m.usuniete[i]) {
            EXPECT_EQ(gra->f1().ekran().procent[i]->caption(), " 0%");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Telefony, Glosy,
                         ::testing::Values(Glosowanie{"jeden", false, "A", {-1, 0, 0, 0}},
                                           Glosowanie{"dwa", false, "AB", {-1, 0, 0, 0}},
                                           Glosowanie{"trzy", false, "ABB", {33, 67, 0, 0}},
                                           Glosowanie{"piecdziesiat",
                                                      false,
                                                      std::string(20, 'A') + std::string(17, 'B') +
                                                          std::string(9, 'C') + std::string(4, 'D'),
                                                      {40, 34, 18, 8}},
                                           Glosowanie{"po_fifti", true, "xxy", {67, 33, 0, 0}},
                                           Glosowanie{"po_fifti_dwa", true, "xy", {-1, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.nazwa); });

TEST_F(Impreza, ASecondVoteReplacesTheFirstAndTheHostClosesEarly) {
    uruchom();
    ASSERT_EQ(akcja("nowa"), 200);
    otworz_pytanie();
    const std::vector<std::string> tel = telefony(3);
    EXPECT_EQ(akcja("koniec_glosowania"), 409);  // nothing to close yet
    ASSERT_EQ(akcja("publicznosc"), 200);
    EXPECT_THAT(glosuj(tel, "AAA"), ElementsAre(200, 200, 200));
    EXPECT_THAT(glosuj({tel[2], tel[1]}, "CC"), ElementsAre(200, 200));  // two change their minds
    EXPECT_EQ(stan().glosow, 3);
    EXPECT_THAT(stan().liczby, ElementsAre(1, 0, 2, 0));
    gra->czekaj(6000);
    const std::int64_t zamkniete = gra->teraz();
    ASSERT_EQ(akcja("koniec_glosowania"), 200);
    // The chart starts growing at once: the delay had waited just before it.
    EXPECT_TRUE(gra->f1().ekran().publika_tlo->visible());
    EXPECT_EQ(gra->teraz(), zamkniete);
    EXPECT_THAT(wykres(), ElementsAre(33, 0, 67, 0));
    EXPECT_EQ(glosuj(tel, "B")[0], 409);
}

// The vote ends early once every phone with the audience page open has voted; a vote from a
// phone whose page is closed does not stand in for one still deciding.
TEST_F(Impreza, TheVoteEndsEarlyWhenEveryPhoneWithThePageOpenHasVoted) {
    uruchom();
    ASSERT_EQ(akcja("nowa"), 200);
    otworz_pytanie();
    const std::vector<std::string> tel = telefony(3);
    imp->otworz_strony({tel[0], tel[1]});  // the third phone closed its page
    ASSERT_EQ(imp->serwer->podlaczone_telefony(), 2);
    ASSERT_EQ(akcja("publicznosc"), 200);
    EXPECT_THAT(glosuj({tel[2], tel[0]}, "AB"), ElementsAre(200, 200));
    EXPECT_TRUE(stan().glosowanie) << "the second open page has not voted yet";
    EXPECT_THAT(glosuj({tel[1]}, "B"), ElementsAre(200));
    // Everyone has voted: the vote ends 2 s later, and the pages say so, so that the last
    // phone may still change its mind.
    impreza::Migawka m = stan();
    EXPECT_TRUE(m.glosowanie);
    EXPECT_TRUE(m.wszyscy_zaglosowali);
    EXPECT_EQ(m.pozostalo, 2);
    EXPECT_THAT(klient().Get(a + "/stan")->body, HasSubstr("\"wszyscy\":true"));
    gra->czekaj(1000);
    EXPECT_THAT(glosuj({tel[1]}, "A"), ElementsAre(200));
    EXPECT_TRUE(stan().glosowanie);
    gra->czekaj(1000);
    EXPECT_FALSE(stan().glosowanie);
    gra->czekaj(5000);  // the lifeline's usual delay before its chart
    EXPECT_THAT(wykres(), ElementsAre(67, 33, 0, 0));
}

TEST_F(Impreza, AnAnswerOrAnEndingDiscardsTheVote) {
    uruchom();
    ASSERT_EQ(akcja("nowa"), 200);
    otworz_pytanie();
    const std::vector<std::string> tel = telefony(3);
    ASSERT_EQ(akcja("publicznosc"), 200);
    EXPECT_THAT(glosuj(tel, "AB"), ElementsAre(200, 200));
    const std::uint32_t nr = gra->f1().glosowanie.nr();
    ASSERT_EQ(akcja(std::string(1, static_cast<char>('A' + gra->indeks_poprawnej()))), 200);
    impreza::Migawka m = stan();
    EXPECT_FALSE(m.glosowanie);
    EXPECT_EQ(m.glosow, 0);  // discarded, not counted
    EXPECT_FALSE(gra->f1().napis_glosowania->visible());
    EXPECT_EQ(w_tle([&] { return glos(tel[2], nr, 'A'); }), 409);
    gra->czekaj(30000);
    EXPECT_FALSE(stan().wykres_z_glosow);  // the discarded votes never reach a chart
}

TEST_F(Impreza, TwoHundredPhonesVotingAtOnceAreAllCountedOnce) {
    uruchom();
    ASSERT_EQ(akcja("nowa"), 200);
    otworz_pytanie();
    const std::vector<std::string> tel = telefony(200);
    ASSERT_EQ(akcja("publicznosc"), 200);
    for (int runda = 0; runda < 10; ++runda) {
        if (runda > 0) {
            // Ten votes in a row: each a vote of its own, counted from nothing.
            gra->f1().porzuc_glosowanie();
            gra->f1().otworz_glosowanie();
            gra->app().settle();  // the phones see the new vote
        }
        const std::uint32_t nr = gra->f1().glosowanie.nr();
        const std::vector<int> statusy = w_tle([&] {
            std::vector<std::future<int>> f;
            for (int i = 0; i < 200; ++i) {
                f.push_back(std::async(std::launch::async, [&, i] {
                    return glos(tel[i], nr, static_cast<char>('A' + (i + runda) % 4));
                }));
            }
            std::vector<int> s;
            for (auto& x : f) {
                s.push_back(x.get());
            }
            return s;
        });
        std::map<int, int> ile;
        for (int st : statusy) {
            ile[st] += 1;
        }
        std::string opis;
        for (auto [st, n] : ile) {
            opis += std::to_string(st) + ":" + std::to_string(n) + " ";
        }
        EXPECT_EQ(std::count(statusy.begin(), statusy.end(), 200), 200)
            << "runda " << runda << " " << opis;
        EXPECT_EQ(gra->f1().glosowanie.glosow(), 200);
        EXPECT_THAT(gra->f1().glosowanie.liczby(), ElementsAre(50, 50, 50, 50));
    }
}

}  // namespace
