// The party server on 127.0.0.1 with a stand-in for the game: tokens, routes, limits, live
// updates and the path of actions and votes through the event loop.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <future>
#include <thread>

#include "party/glosowanie.h"
#include "party/serwer.h"
#include "party/tokeny.h"
#include "support/http.h"
#include "toolkit/posted.h"

namespace impreza {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The game's loop: a thread that runs what the server posts, one event at a time.
class Petla {
  public:
    Petla() : watek_([this] { biegnij(); }) {}
    ~Petla() {
        koniec_ = true;
        kolejka_.push([] {});
        watek_.join();
    }
    void wyslij(tk::PostQueue::Event e) { kolejka_.push(std::move(e)); }

  private:
    void biegnij() {
        while (!koniec_) {
            kolejka_.wait(50);
            for (auto& e : kolejka_.take()) {
                e();
            }
        }
    }
    tk::PostQueue kolejka_;
    std::atomic<bool> koniec_{false};
    std::thread watek_;
};

class SerwerTest : public ::testing::Test {
  protected:
    void SetUp() override { uruchom(4); }

    void uruchom(int na_sekunde) {
        UstawieniaSerwera u;
        u.adres = "127.0.0.1";
        u.port = 0;
        u.token_prowadzacego = nowy_token();
        u.token_publicznosci = nowy_token();
        u.akcji_na_sekunde = na_sekunde;
        u.seria = na_sekunde;
        Gra gra;
        // Only "dalej" can act now, as a key that the keyboard host could press.
        gra.akcja = [this](Akcja a) {
            if (a != Akcja::Dalej) {
                return kNieTeraz;
            }
            ++wykonane;
            return kZrobione;
        };
        gra.glos = [this](std::uint32_t nr, const std::string& tel, int litera,
                          const std::vector<std::string>&) {
            const WynikGlosu w = glosowanie.glosuj(nr, tel, litera);
            return w == WynikGlosu::Przyjety || w == WynikGlosu::Zastapiony ? kZrobione : kNieTeraz;
        };
        serwer = std::make_unique<Serwer>(
            u, [this](auto e) { petla.wyslij(std::move(e)); }, gra);
        std::string blad;
        ASSERT_TRUE(serwer->uruchom(blad)) << blad;
        h = "/h/" + u.token_prowadzacego;
        a = "/a/" + u.token_publicznosci;
        // The host's phone pairs with the first load of its page.
        const std::string c = obcy().Get(h + "/")->get_header_value("Set-Cookie");
        ciasteczko_prowadzacego = c.substr(0, c.find(';'));
    }

    // A client on 127.0.0.1 without the host's cookie.
    httplib::Client obcy() {
        httplib::Client c("127.0.0.1", serwer->port());
        c.set_connection_timeout(2, 0);
        c.set_read_timeout(5, 0);
        c.set_default_headers({{"X-Dukatowo", "1"}});
        return c;
    }
    // The paired host's phone.
    httplib::Client klient() {
        httplib::Client c = obcy();
        c.set_default_headers({{"Cookie", ciasteczko_prowadzacego}, {"X-Dukatowo", "1"}});
        return c;
    }
    void glosowanie_otwarte(std::uint32_t nr) {
        Migawka m;
        m.glosowanie = true;
        m.glosowanie_nr = nr;
        m.do_wyboru = {true, true, true, true};
        serwer->publikuj(std::make_shared<const Migawka>(m));
        petla.wyslij([this, nr] { glosowanie.otworz(nr, {true, true, true, true}); });
    }
    int glos(const std::string& skad, const std::string& ciasteczko, const std::string& sciezka) {
        std::vector<std::pair<std::string, std::string>> hd = {{"X-Dukatowo", "1"}};
        if (!ciasteczko.empty()) {
            hd.emplace_back("Cookie", "x=1; " + ciasteczko);
        }
        return wsparcie::zapytaj(skad, serwer->port(),
                                 wsparcie::zadanie("POST", sciezka, serwer->port(), hd))
            .status;
    }
    // A phone that opened the audience page: its device cookie.
    std::string dolacz() {
        auto r = obcy().Get(a + "/");
        EXPECT_TRUE(r);
        const std::string c = r ? r->get_header_value("Set-Cookie") : "";
        return c.substr(0, c.find(';'));
    }

    Petla petla;
    std::atomic<int> wykonane{0};
    Glosowanie glosowanie;  // touched only on the loop's thread once the server runs
    std::unique_ptr<Serwer> serwer;
    std::string h;
    std::string a;
    std::string ciasteczko_prowadzacego;
};

TEST_F(SerwerTest, EveryRequestWithoutItsTokenGets403AndNothingElse) {
    const std::string zly = "/h/" + nowy_token();
    struct Przypadek {
        std::string metoda;
        std::string sciezka;
        int status;
    };
    const std::vector<Przypadek> tabela = {
        {"GET", "/", 403},
        {"GET", "/index.html", 403},
        {"GET", "/h/", 403},
        {"GET", "/h", 403},
        {"GET", zly + "/", 403},
        {"GET", zly + "/stan", 403},
        {"POST", zly + "/akcja/dalej", 403},
        {"GET", h.substr(0, h.size() - 1) + "/", 403},  // one digit short
        {"GET", "/h/" + a.substr(3) + "/", 403},        // the audience token on the host's page
        {"POST", "/h/" + a.substr(3) + "/akcja/dalej", 403},
        {"GET", "/a/" + h.substr(3) + "/", 403},  // and the other way round
        {"GET", "/../etc/passwd", 403},
        {"GET", h + "/../../etc/passwd", 404},
        {"GET", h + "/nieznana", 404},     // the right token, an unknown route
        {"GET", h + "/akcja/dalej", 404},  // actions only by POST
        {"POST", h + "/akcja/nieznana", 404},
        {"DELETE", h + "/", 404},
        {"GET", h + "/", 200},
        {"GET", h, 200},
        {"GET", h + "/stan", 200},
        {"GET", a + "/", 200},
        {"GET", a + "/stan", 200},
        {"POST", h + "/akcja/dalej", 200},
    };
    for (const Przypadek& p : tabela) {
        auto c = klient();
        const httplib::Result r = p.metoda == "GET"    ? c.Get(p.sciezka)
                                  : p.metoda == "POST" ? c.Post(p.sciezka)
                                                       : c.Delete(p.sciezka);
        ASSERT_TRUE(r) << p.sciezka;
        EXPECT_EQ(r->status, p.status) << p.metoda << " " << p.sciezka;
        if (p.status == 403) {
            EXPECT_EQ(r->body, "") << p.sciezka;
            EXPECT_FALSE(r->has_header("Set-Cookie"));
        }
    }
    EXPECT_EQ(wykonane, 1);  // only the action with the host's token reached the game
}

TEST_F(SerwerTest, PagesAreBuiltInAndLockedDown) {
    auto r = klient().Get(h + "/");
    ASSERT_TRUE(r);
    EXPECT_THAT(r->get_header_value("Content-Type"), HasSubstr("text/html"));
    EXPECT_THAT(r->get_header_value("Content-Security-Policy"), HasSubstr("default-src 'none'"));
    EXPECT_EQ(r->get_header_value("Referrer-Policy"), "no-referrer");
    EXPECT_THAT(r->body, HasSubstr("prowadzący"));
    // Nothing is fetched from outside and no text becomes HTML.
    for (const std::string& strona : {r->body, klient().Get(a + "/")->body}) {
        EXPECT_THAT(strona, Not(HasSubstr("http://")));
        EXPECT_THAT(strona, Not(HasSubstr("https://")));
        EXPECT_THAT(strona, Not(HasSubstr("innerHTML")));
        EXPECT_THAT(strona, Not(HasSubstr("outerHTML")));
        EXPECT_THAT(strona, Not(HasSubstr("insertAdjacentHTML")));
        EXPECT_THAT(strona, Not(HasSubstr("document.write")));
    }
    EXPECT_THAT(klient().Get(a + "/")->body, HasSubstr("Czekaj na pytanie do publiczności"));
}

TEST_F(SerwerTest, OversizedBodyIsRefusedBeforeTheGameSeesIt) {
    auto r = klient().Post(h + "/akcja/dalej", std::string(64 * 1024, 'x'), "text/plain");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 413);
    EXPECT_EQ(wykonane, 0);
}

TEST_F(SerwerTest, ActionTheGameRefusesIs409AndABurstIs429) {
    auto c = klient();
    auto r = c.Post(h + "/akcja/fifti");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 409);
    int ok = 0;
    int za_szybko = 0;
    for (int i = 0; i < 12; ++i) {
        auto b = c.Post(h + "/akcja/dalej");
        ASSERT_TRUE(b);
        ok += b->status == 200 ? 1 : 0;
        za_szybko += b->status == 429 ? 1 : 0;
    }
    EXPECT_GE(za_szybko, 6);
    EXPECT_LE(ok, 6);         // the burst of 4 (3 left after the refused one), and a refill
    EXPECT_EQ(wykonane, ok);  // a refused request never reached the game
}

TEST_F(SerwerTest, VotesNeedTheDeviceCookieOfThisRun) {
    glosowanie_otwarte(5);
    const std::string tel = dolacz();
    ASSERT_THAT(tel, HasSubstr("dk_tel="));
    struct Przypadek {
        std::string ciasteczko;
        std::string sciezka;
        int status;
    };
    const std::vector<Przypadek> tabela = {
        {"", a + "/glos/5/A", 400},
        {"dk_tel=" + nowy_token(), a + "/glos/5/A", 400},  // not handed out by this server
        {tel, h + "/glos/5/A", 403},                       // not the host's phone
        {tel, a + "/glos/5/E", 404},
        {tel, a + "/glos/4/A", 409},  // another vote
        {tel, a + "/glos/5/B", 200},
        {tel, a + "/glos/5/C", 200},  // replaces B
    };
    for (const Przypadek& p : tabela) {
        EXPECT_EQ(glos("127.0.0.1", p.ciasteczko, p.sciezka), p.status)
            << p.ciasteczko << " " << p.sciezka;
    }
    std::promise<std::array<int, 4>> liczby;
    petla.wyslij([&] { liczby.set_value(glosowanie.liczby()); });
    EXPECT_EQ(liczby.get_future().get(), (std::array<int, 4>{0, 0, 1, 0}));
}

// The messages of an event stream read so far.
std::vector<std::string> wiadomosci(const std::string& strumien) {
    std::vector<std::string> w;
    std::size_t p = 0;
    while ((p = strumien.find("data: ", p)) != std::string::npos) {
        const std::size_t k = strumien.find("\n\n", p);
        if (k == std::string::npos) {
            break;
        }
        w.push_back(strumien.substr(p + 6, k - p - 6));
        p = k;
    }
    return w;
}

TEST_F(SerwerTest, LiveUpdatesCarryWhatChangedAtMostTenTimesASecond) {
    wsparcie::Gniazdo g("127.0.0.1", serwer->port());
    g.wyslij(wsparcie::zadanie("GET", h + "/zdarzenia", serwer->port(),
                               {{"Cookie", ciasteczko_prowadzacego}}));
    std::string odebrane = g.czytaj(5000, [](const std::string& s) { return !wiadomosci(s).empty(); });
    // A burst of changes in a tenth of a second goes out as one or two messages, each only with
    // the fields that changed; the last state always arrives.
    for (int poziom = 1; poziom <= 20; ++poziom) {
        Migawka m;
        m.poziom = poziom;
        m.napis = "<b>" + std::to_string(poziom);
        serwer->publikuj(std::make_shared<const Migawka>(m));
    }
    odebrane += g.czytaj(5000, [&](const std::string& s) {
        return (odebrane + s).find("\\u003cb\\u003e20\"") != std::string::npos;
    });
    odebrane += g.czytaj(300);  // nothing more comes after the last state
    const std::vector<std::string> w = wiadomosci(odebrane);
    ASSERT_GE(w.size(), 2U);
    EXPECT_LE(w.size(), 3U);
    EXPECT_THAT(w[0], HasSubstr("\"klawiatura\":false"));  // the whole view first
    EXPECT_EQ(w.back(), "{\"poziom\":20,\"napis\":\"\\u003cb\\u003e20\"}");
}

TEST_F(SerwerTest, StopsWhileStreamsAreOpen) {
    std::promise<void> otwarty;
    std::atomic<bool> pierwsze{true};
    std::atomic<bool> zamkniety{false};
    std::thread sluchacz([&] {
        klient().Get(h + "/zdarzenia", [&](const char*, std::size_t) {
            if (pierwsze.exchange(false)) {
                otwarty.set_value();
            }
            return true;
        });
        zamkniety = true;
    });
    ASSERT_EQ(otwarty.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
    serwer->zatrzymaj();
    sluchacz.join();
    EXPECT_TRUE(zamkniety);
    auto r = klient().Get(h + "/stan");
    EXPECT_FALSE(r);  // nobody listens any more
}

TEST(Serwer, TakenPortGetsAPolishMessage) {
    UstawieniaSerwera u;
    u.adres = "127.0.0.1";
    u.port = 0;
    u.token_prowadzacego = nowy_token();
    u.token_publicznosci = nowy_token();
    Serwer pierwszy(u, [](auto) {}, {});
    std::string blad;
    ASSERT_TRUE(pierwszy.uruchom(blad));
    u.port = pierwszy.port();
    Serwer drugi(u, [](auto) {}, {});
    EXPECT_FALSE(drugi.uruchom(blad));
    EXPECT_THAT(blad, HasSubstr("port " + std::to_string(u.port)));
    EXPECT_THAT(blad, HasSubstr("--port"));
}

}  // namespace
}  // namespace impreza
