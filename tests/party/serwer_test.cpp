// The party server on 127.0.0.1 with a stand-in for the game: tokens, routes, limits, live
// updates and the path of actions and votes through the event loop.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <functional>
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
    // The thread starts inside the initializer list and can enter biegnij() before the constructor
    // body runs, so everything biegnij() reads must already be constructed by then.
    Petla() : watek_([this] { biegnij(); }) {}
    // The order matters: the flag is set first, then the empty event gives a waiting loop
    // something to take, so it comes round to the flag check without sitting out its wait. The
    // join comes last, because the thread uses the members of this object until biegnij() returns.
    ~Petla() {
        koniec_ = true;
        kolejka_.push([] {});
        watek_.join();
    }
    void wyslij(tk::PostQueue::Event e) { kolejka_.push(std::move(e)); }

  private:
    // The flag is checked between batches, not between events, so a batch already taken runs to
    // its end even when the destructor has started. An event posted by a running event goes into
    // the queue for a later round, not into the batch in hand.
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
    // Must stay the last member: members are built in order of declaration, and the thread reads
    // kolejka_ and koniec_ as soon as it starts.
    std::thread watek_;
};

// A real server on a free port with a tiny game behind it. What the server hands over goes through
// petla, so the counter and the vote change on the loop's thread while the test's thread sends
// requests and checks the answers. Derived fixtures override SetUp() and call uruchom() with
// limits of their own.
class SerwerTest : public ::testing::Test {
  protected:
    void SetUp() override { uruchom(4); }

    // Starts the server and pairs the host's phone, leaving h, a and the host's cookie ready for
    // the test. `na_sekunde` sets both the rate and the burst: with 4, four actions may go at once
    // and then four a second. `zmien` runs after the defaults are filled in, so it can override
    // any of them.
    void uruchom(int na_sekunde, const std::function<void(UstawieniaSerwera&)>& zmien = {}) {
        UstawieniaSerwera u;
        u.adres = "127.0.0.1";
        // Port 0 lets the system pick a free port, so tests running side by side do not collide.
        // The real number is known after the start, from serwer->port().
        u.port = 0;
        u.token_prowadzacego = nowy_token();
        u.token_publicznosci = nowy_token();
        u.akcji_na_sekunde = na_sekunde;
        u.seria = na_sekunde;
        if (zmien) {
            zmien(u);
        }
        Gra gra;
        // Only "dalej" can act now, as a key that the keyboard host could press.
        gra.akcja = [this](Akcja a) {
            // The refusal travels back to the phone as status 409 and leaves the counter alone, so
            // `wykonane` counts the actions that were carried out, not the requests that arrived.
            if (a != Akcja::Dalej) {
                return kNieTeraz;
            }
            ++wykonane;
            return kZrobione;
        };
        gra.glos = [this](std::uint32_t nr, const std::string& tel, int litera,
                          const std::vector<std::string>&) {
            // A changed vote counts as done just like a first one, so both answer 200. A closed
            // vote, another vote's number or a letter that is not on offer all become kNieTeraz,
            // which the phone sees as 409.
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
        // Keeps the name=value pair and drops the attributes, which a browser does not send back:
        // "k=v; HttpOnly" becomes "k=v". With no semicolon, find() gives npos and the whole text
        // stays.
        ciasteczko_prowadzacego = c.substr(0, c.find(';'));
    }

    // A client on 127.0.0.1 without the host's cookie.
    httplib::Client obcy() {
        httplib::Client c("127.0.0.1", serwer->port());
        c.set_connection_timeout(2, 0);
        c.set_read_timeout(5, 0);
        // The server refuses a POST without this header, so it is a default here; a test about its
        // absence has to write its request by hand.
        c.set_default_headers({{"X-Dukatowo", "1"}});
        return c;
    }
    // The paired host's phone.
    httplib::Client klient() {
        httplib::Client c = obcy();
        // This call replaces the whole set of default headers that obcy() put in, so X-Dukatowo
        // has to be listed again beside the cookie.
        c.set_default_headers({{"Cookie", ciasteczko_prowadzacego}, {"X-Dukatowo", "1"}});
        return c;
    }
    // Two sides must agree on the vote: the published snapshot tells the server which vote is on,
    // and the event opens the same number in the game. The opening is posted, not called directly,
    // because `glosowanie` belongs to the loop's thread; a vote sent afterwards queues behind it.
    void glosowanie_otwarte(std::uint32_t nr) {
        Migawka m;
        m.glosowanie = true;
        m.glosowanie_nr = nr;
        m.do_wyboru = {true, true, true, true};
        serwer->publikuj(std::make_shared<const Migawka>(m));
        petla.wyslij([this, nr] { glosowanie.otworz(nr, {true, true, true, true}); });
    }
    // Votes from a chosen source address, which httplib's client above is not set up to do, and
    // returns the status. An empty `ciasteczko` sends no Cookie header at all. Otherwise a foreign
    // cookie stands in front, so the server has to find its own among several.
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
        // Goes without any cookie, so each call is a new phone to the server. With no answer the
        // check fails and the result is an empty string, which glos() then treats as a phone
        // without a cookie.
        auto r = obcy().Get(a + "/");
        EXPECT_TRUE(r);
        const std::string c = r ? r->get_header_value("Set-Cookie") : "";
        return c.substr(0, c.find(';'));
    }

    Petla petla;
    // Atomic because the loop's thread raises it while the test's thread reads it.
    std::atomic<int> wykonane{0};
    Glosowanie glosowanie;  // touched only on the loop's thread once the server runs
    // Declared after the loop, the counter and the vote, so it is destroyed before them, while the
    // things its callbacks refer to still exist.
    std::unique_ptr<Serwer> serwer;
    std::string h;
    std::string a;
    std::string ciasteczko_prowadzacego;
};

TEST_F(SerwerTest, EveryRequestWithoutItsTokenGets403AndNothingElse) {
    // A token of the right form that this server did not give out, so the refusal cannot come from
    // its length or its letters.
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
        // The client carries the paired host's cookie in each row, so a 403 here comes from the
        // address alone: the cookie does not make up for a wrong token.
        auto c = klient();
        const httplib::Result r = p.metoda == "GET"    ? c.Get(p.sciezka)
                                  : p.metoda == "POST" ? c.Post(p.sciezka)
                                                       : c.Delete(p.sciezka);
        ASSERT_TRUE(r) << p.sciezka;
        EXPECT_EQ(r->status, p.status) << p.metoda << " " << p.sciezka;
        if (p.status == 403) {
            // A refusal tells nothing: no text, and no cookie that could pair a phone or make it a
            // voter.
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
    // The address, the cookie and the action are all good here, so the 65,536 bytes of body are
    // the one reason to refuse.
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
    // The two bounds mirror each other, as 12 requests give at most 6 passed and at least 6 held
    // back. Three remain from the burst, and one comes back every 250 ms, so the test allows for
    // up to three refills, a loop of under a second.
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
    // The rows run in order against one vote, and the last two depend on it: B is accepted first,
    // then C from the same phone takes its place.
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
    // The counts are read by an event on the loop's thread, the one that writes them, and the
    // promise carries them back. get() waits until the event has run, behind the votes already
    // answered. One phone voted B and then C, so the counts are 0, 0, 1, 0.
    std::promise<std::array<int, 4>> liczby;
    petla.wyslij([&] { liczby.set_value(glosowanie.liczby()); });
    EXPECT_EQ(liczby.get_future().get(), (std::array<int, 4>{0, 0, 1, 0}));
}

// The messages of an event stream read so far.
std::vector<std::string> wiadomosci(const std::string& strumien) {
    // A message runs from "data: " (6 characters, skipped) to the empty line. One whose end has
    // not arrived yet is left out, so a read that stops halfway gives no torn text: "data:
    // {a}\n\ndata: {b" yields just "{a}".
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
    // The first message, the whole view, has to be in before anything is published. Otherwise the
    // changes could melt into it and there would be no separate update to check.
    std::string odebrane =
        g.czytaj(5000, [](const std::string& s) { return !wiadomosci(s).empty(); });
    // A burst of changes in a tenth of a second goes out as one or two messages, each only with
    // the fields that changed; the last state always arrives.
    for (int poziom = 1; poziom <= 20; ++poziom) {
        Migawka m;
        m.poziom = poziom;
        m.napis = "<b>" + std::to_string(poziom);
        serwer->publikuj(std::make_shared<const Migawka>(m));
    }
    // Each read returns just the new bytes, so the condition looks at the old and the new text
    // together. The closing quote in the searched text makes sure the last value has arrived
    // complete.
    odebrane += g.czytaj(5000, [&](const std::string& s) {
        return (odebrane + s).find("\\u003cb\\u003e20\"") != std::string::npos;
    });
    odebrane += g.czytaj(300);  // nothing more comes after the last state
    const std::vector<std::string> w = wiadomosci(odebrane);
    // One whole view plus one or two updates gives two or three messages, though 20 snapshots were
    // published.
    ASSERT_GE(w.size(), 2U);
    EXPECT_LE(w.size(), 3U);
    EXPECT_THAT(w[0], HasSubstr("\"klawiatura\":false"));  // the whole view first
    // An exact match, so an unchanged field sent along would fail the test. Both fields differ
    // from whatever the previous message carried, hence both are here, with the angle brackets
    // escaped.
    EXPECT_EQ(w.back(), "{\"poziom\":20,\"napis\":\"\\u003cb\\u003e20\"}");
}

TEST_F(SerwerTest, StopsWhileStreamsAreOpen) {
    std::promise<void> otwarty;
    std::atomic<bool> pierwsze{true};
    std::atomic<bool> zamkniety{false};
    // The request needs its own thread, because a streaming Get() does not return while the stream
    // stays open.
    std::thread sluchacz([&] {
        klient().Get(h + "/zdarzenia", [&](const char*, std::size_t) {
            // The receiver is called for every chunk, but a promise may be set just once; a second
            // set_value() would throw. The exchange lets the first chunk through alone.
            if (pierwsze.exchange(false)) {
                otwarty.set_value();
            }
            return true;
        });
        zamkniety = true;
    });
    // Stopping before the stream is open would test nothing, so the first chunk is awaited.
    ASSERT_EQ(otwarty.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
    serwer->zatrzymaj();
    sluchacz.join();
    EXPECT_TRUE(zamkniety);
    auto r = klient().Get(h + "/stan");
    EXPECT_FALSE(r);  // nobody listens any more
}

TEST_F(SerwerTest, OnePhonePairsWithTheHostsCodeUntilTheComputerMakesAFreshOne) {
    EXPECT_TRUE(serwer->sparowany());
    // The client is taken by value because httplib::Client can be moved but not copied. No answer
    // at all gives -1, which no expected status equals.
    const auto status = [this](httplib::Client c, const std::string& metoda, const std::string& p) {
        const httplib::Result r = metoda == "GET" ? c.Get(p) : c.Post(p);
        return r ? r->status : -1;
    };
    // A second phone with the host's address only: nothing at all.
    for (const auto& [metoda, sciezka] :
         {std::pair{"GET", h + "/"}, std::pair{"GET", h + "/stan"},
          std::pair{"GET", h + "/zdarzenia"}, std::pair{"POST", h + "/akcja/dalej"}}) {
        EXPECT_EQ(status(obcy(), metoda, sciezka), 403) << sciezka;
    }
    EXPECT_EQ(wykonane, 0);
    EXPECT_EQ(status(klient(), "POST", h + "/akcja/dalej"), 200);
    // A lost phone: the computer makes a fresh code; the old code and the old phone are out,
    // and the next phone to open the fresh code pairs.
    const std::string nowy = "/h/" + serwer->nowy_kod_prowadzacego();
    EXPECT_FALSE(serwer->sparowany());
    EXPECT_EQ(status(klient(), "GET", h + "/stan"), 403);
    EXPECT_EQ(status(klient(), "GET", nowy + "/stan"), 403);  // only the page itself pairs
    const httplib::Result strona = obcy().Get(nowy + "/");
    ASSERT_TRUE(strona);
    EXPECT_EQ(strona->status, 200);
    const std::string c = strona->get_header_value("Set-Cookie");
    EXPECT_THAT(c, HasSubstr("HttpOnly"));
    EXPECT_THAT(c, HasSubstr("SameSite=Strict"));
    EXPECT_TRUE(serwer->sparowany());
    // The old phone stays out even with the fresh address, since the place now belongs to the new
    // phone's cookie.
    EXPECT_EQ(status(klient(), "GET", nowy + "/stan"), 403);
    httplib::Client nowy_telefon = obcy();
    nowy_telefon.set_default_headers({{"Cookie", c.substr(0, c.find(';'))}, {"X-Dukatowo", "1"}});
    EXPECT_EQ(status(std::move(nowy_telefon), "GET", nowy + "/stan"), 200);
}

TEST(Naglowki, HostNamesThisServerAndOriginIsItsOwn) {
    struct Host {
        const char* host;
        bool dobry;
    };
    // A numeric address or localhost passes, with this server's port or with none. Any other name
    // is refused, even one that begins like an address, because a foreign name can be made to
    // resolve to this machine. "1.2.3" lacks a fourth part and "[::1:8686" its closing bracket.
    for (const Host& p : std::vector<Host>{{"127.0.0.1:8686", true},
                                           {"192.168.1.20:8686", true},
                                           {"192.168.1.20", true},
                                           {"localhost:8686", true},
                                           {"[::1]:8686", true},
                                           {"192.168.1.20:8687", false},
                                           {"zly.example:8686", false},
                                           {"127.0.0.1.zly.example:8686", false},
                                           {"1.2.3:8686", false},
                                           {"[::1:8686", false},
                                           {"", false}}) {
        EXPECT_EQ(web::host_allowed(p.host, 8686), p.dobry) << p.host;
    }
    EXPECT_TRUE(web::origin_allowed("http://192.168.1.20:8686", "192.168.1.20:8686"));
    EXPECT_FALSE(web::origin_allowed("https://192.168.1.20:8686", "192.168.1.20:8686"));
    EXPECT_FALSE(web::origin_allowed("http://zly.example", "192.168.1.20:8686"));
    EXPECT_FALSE(web::origin_allowed("null", "192.168.1.20:8686"));
}

// ---- a guest who tries to spoil the party, while the host's phone goes on acting ----

using wsparcie::Gniazdo;
using wsparcie::zadanie;

class Ataki : public SerwerTest {
  protected:
    void SetUp() override {
        // The rate of 1000 keeps the limiter out of the way, so a failure points to connections
        // and not to frequent actions. The one-second deadlines keep the waits short, and the caps
        // of 600 connections and 256 audience streams are low enough for a test to exceed.
        uruchom(1000, [](UstawieniaSerwera& u) {
            u.limity.connections = 600;
            u.limity.head_deadline_ms = 1000;
            u.limity.body_deadline_ms = 1000;
            u.strumienie_publicznosci = 256;
        });
    }
    // The host's phone acts and sees the state: each answered within 500 ms.
    void prowadzacy_dziala(const std::string& atak) {
        // The count is taken before the pair of requests: the POST must add exactly one and the
        // GET nothing. A request that was answered but not carried out would therefore still fail.
        const int przed = wykonane;
        const std::vector<std::pair<std::string, std::string>> hd = {
            {"Cookie", ciasteczko_prowadzacego}, {"X-Dukatowo", "1"}};
        for (const auto& [metoda, sciezka] :
             {std::pair{"POST", h + "/akcja/dalej"}, std::pair{"GET", h + "/stan"}}) {
            const wsparcie::Odpowiedz o = wsparcie::zapytaj(
                "127.0.0.1", serwer->port(), zadanie(metoda, sciezka, serwer->port(), hd), 500);
            EXPECT_EQ(o.status, 200) << atak << ": " << metoda << " " << sciezka;
        }
        EXPECT_EQ(wykonane, przed + 1) << atak;
    }
    // `ile` connections from `adresow` addresses from 127.0.0.`pierwszy` on, each sent `bajty`.
    std::vector<Gniazdo> polacz(int ile, int pierwszy, int adresow, const std::string& bajty) {
        std::vector<Gniazdo> g;
        for (int i = 0; i < ile; ++i) {
            g.emplace_back("127.0.0." + std::to_string(pierwszy + i % adresow), serwer->port());
            if (!bajty.empty()) {
                g.back().wyslij(bajty);
            }
        }
        return g;
    }
    // How many of these the server has closed within about `ms` in all.
    static int zamkniete(std::vector<Gniazdo>& g, int ms) {
        int n = 0;
        // The waiting time is shared by all the sockets, not counted for each: with `ms` at 3000,
        // sixty fruitless waits of 50 ms use it up. After that every remaining socket still gets
        // one short look, so those already closed are counted.
        int czekano = 0;
        for (Gniazdo& x : g) {
            while (!x.zamkniete(50) && czekano < ms) {
                czekano += 50;
            }
            n += x.zamkniete(0) ? 1 : 0;
        }
        return n;
    }
};

TEST_F(Ataki, ConnectionsThatHoldOnNeverLockTheHostOut) {
    const int port = serwer->port();
    // The head lacks its final empty line, so the server has to go on waiting for the rest.
    const std::string glowa =
        "GET " + a + "/ HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n";
    // Here the head is complete but promises 900 bytes and brings 2, so the wait is for the body.
    const std::string cialo = "POST " + a +
                              "/glos/1/A HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                              "\r\nX-Dukatowo: 1\r\nContent-Length: 900\r\n\r\nxx";
    struct Atak {
        const char* nazwa;
        int ile;
        int pierwszy;  // the attackers' addresses
        int adresow;
        std::string bajty;
        bool odciete;  // the server cuts them after the deadline of a head or a body
    };
    const Atak tabela[] = {
        {"1000 slow heads from one address", 1000, 2, 1, glowa, true},
        {"400 slow bodies", 400, 3, 20, cialo, true},
        {"2000 idle connections", 2000, 30, 220, "", true},
    };
    for (const Atak& t : tabela) {
        std::vector<Gniazdo> g = polacz(t.ile, t.pierwszy, t.adresow, t.bajty);
        // The guests' sockets in `g` are still held here, which is the point: the host must get in
        // beside them, not after them.
        prowadzacy_dziala(t.nazwa);
        EXPECT_LE(serwer->strumienie_publicznosci(), 0);
        if (t.odciete) {
            // Whatever was let in is cut once its deadline passes; nothing waits for ever.
            EXPECT_EQ(zamkniete(g, 3000), t.ile) << t.nazwa;
        }
    }
}

TEST_F(Ataki, AudienceStreamsLeaveTheHostsPlace) {
    std::vector<Gniazdo> g;
    int odmowy = 0;
    for (int i = 0; i < 300; ++i) {
        g.emplace_back("127.0.0." + std::to_string(2 + i % 200), serwer->port());
        g.back().wyslij(zadanie("GET", a + "/zdarzenia", serwer->port()));
        // The reading stops at the first event or at the end of the headers, so a refusal is seen
        // at once and does not cost the full two seconds.
        const std::string o = g.back().czytaj(2000, [](const std::string& s) {
            return s.find("data: ") != std::string::npos || s.find("\r\n\r\n") != std::string::npos;
        });
        odmowy += o.starts_with("HTTP/1.1 503") ? 1 : 0;
    }
    // The streams are opened one after another and kept, so the first 256 fill the places and the
    // other 44 get 503.
    EXPECT_EQ(odmowy, 300 - 256);
    EXPECT_EQ(serwer->strumienie_publicznosci(), 256);
    // The host's page gets its stream all the same, and acts.
    Gniazdo strona("127.0.0.1", serwer->port());
    strona.wyslij(
        zadanie("GET", h + "/zdarzenia", serwer->port(), {{"Cookie", ciasteczko_prowadzacego}}));
    EXPECT_THAT(strona.czytaj(500, [](const std::string& s) { return s.find("data: ") != s.npos; }),
                HasSubstr("data: {"));
    prowadzacy_dziala("300 audience streams");
    // Phones gone are noticed by the heartbeat and their places freed within 5 s.
    g.clear();
    // The idle connection serves as a clock: nothing is sent on it, so each round waits about 50
    // ms, and 100 rounds make the 5 s. The loop ends early once the places are free.
    for (int i = 0; i < 100 && serwer->strumienie_publicznosci() > 0; ++i) {
        Gniazdo("127.0.0.1", serwer->port()).zamkniete(50);
    }
    EXPECT_EQ(serwer->strumienie_publicznosci(), 0);
}

TEST_F(Ataki, RequestsFromOtherPagesAndBrokenRequestsAreRefused) {
    const int port = serwer->port();
    const std::string p = std::to_string(port);
    // The cookie is the paired host's, so the rows that are refused fail for the fault they name
    // and not for a missing pairing.
    const std::string prow = "Cookie: " + ciasteczko_prowadzacego + "\r\nConnection: close\r\n";
    const std::string akcja = "POST " + h + "/akcja/dalej HTTP/1.1\r\n";
    std::string tysiace;
    for (int i = 0; i < 10000; ++i) {
        tysiace += "X-" + std::to_string(i) + ": 1\r\n";
    }
    struct Przypadek {
        const char* nazwa;
        std::string bajty;
        // A list, because too many headers may rightly be answered with either of two codes.
        std::vector<int> status;  // any of these
    };
    const std::vector<Przypadek> tabela = {
        {"a forged Origin",
         akcja + "Host: 127.0.0.1:" + p + "\r\n" + prow +
             "X-Dukatowo: 1\r\nOrigin: http://zly.example\r\nContent-Length: 0\r\n\r\n",
         {403}},
        {"a foreign Host",
         akcja + "Host: zly.example:" + p + "\r\n" + prow +
             "X-Dukatowo: 1\r\nContent-Length: 0\r\n\r\n",
         {403}},
        {"a request browsers send without asking (no-cors)",
         akcja + "Host: 127.0.0.1:" + p + "\r\n" + prow + "Origin: http://127.0.0.1:" + p +
             "\r\nContent-Length: 0\r\n\r\n",
         {403}},
        {"a cross-site fetch",
         "GET " + h + "/stan HTTP/1.1\r\nHost: 127.0.0.1:" + p + "\r\n" + prow +
             "Sec-Fetch-Site: cross-site\r\n\r\n",
         {403}},
        {"a header line without a colon",
         "GET " + h + "/stan HTTP/1.1\r\nHost: 127.0.0.1:" + p + "\r\n" + prow +
             "bez dwukropka\r\n\r\n",
         {400}},
        {"10 000 headers",
         "GET " + h + "/stan HTTP/1.1\r\nHost: 127.0.0.1:" + p + "\r\n" + prow + tysiace + "\r\n",
         {400, 431}},
        {"a length that is no number",
         akcja + "Host: 127.0.0.1:" + p + "\r\n" + prow +
             "X-Dukatowo: 1\r\nContent-Length: 1e3\r\n\r\n",
         {400}},
        {"no Host at all", "GET " + h + "/stan HTTP/1.1\r\n" + prow + "\r\n", {400}},
        {"the same action from the host's own page",
         akcja + "Host: 127.0.0.1:" + p + "\r\n" + prow +
             "X-Dukatowo: 1\r\nOrigin: http://127.0.0.1:" + p + "\r\nContent-Length: 0\r\n\r\n",
         {200}},
    };
    for (const Przypadek& t : tabela) {
        const int przed = wykonane;
        const wsparcie::Odpowiedz o = wsparcie::zapytaj("127.0.0.2", port, t.bajty, 2000);
        EXPECT_THAT(t.status, ::testing::Contains(o.status)) << t.nazwa;
        // The counter may move for an answer of 200 and for nothing else, so an action carried out
        // behind a refusal would show. The last row is the counterpart: the same action with
        // correct headers does pass.
        EXPECT_EQ(wykonane, przed + (o.status == 200 ? 1 : 0)) << t.nazwa;
        prowadzacy_dziala(t.nazwa);
    }
}

TEST_F(Ataki, CookiesFarmedOnOneAddressMakeOneVote) {
    glosowanie_otwarte(7);
    std::vector<std::string> ciasteczka;
    // No cookie is sent with these loads, so the server takes each for a new phone and hands out
    // another identity, all to the same address.
    for (int i = 0; i < 20; ++i) {
        const std::string c =
            wsparcie::zapytaj("127.0.0.9", serwer->port(), zadanie("GET", a + "/", serwer->port()))
                .naglowek("Set-Cookie");
        ciasteczka.push_back(c.substr(0, c.find(';')));
    }
    int przyjete = 0;
    std::string glosujacy;
    for (const std::string& c : ciasteczka) {
        if (glos("127.0.0.9", c, a + "/glos/7/B") == 200) {
            ++przyjete;
            glosujacy = c;
        }
    }
    EXPECT_EQ(przyjete, 1);
    // The one phone of that address may still change its vote; a phone of another address
    // votes as ever; the same phone reloading keeps its identity.
    EXPECT_EQ(glos("127.0.0.9", glosujacy, a + "/glos/7/C"), 200);
    const std::string inny = dolacz();
    EXPECT_EQ(glos("127.0.0.1", inny, a + "/glos/7/A"), 200);
    // Showing a known cookie must not bring a new one, or a reload would turn one phone into two
    // voters.
    const wsparcie::Odpowiedz ponownie = wsparcie::zapytaj(
        "127.0.0.1", serwer->port(), zadanie("GET", a + "/", serwer->port(), {{"Cookie", inny}}));
    EXPECT_EQ(ponownie.status, 200);
    EXPECT_EQ(ponownie.naglowek("Set-Cookie"), "");
    prowadzacy_dziala("cookie farming");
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
    // The second server asks for the very port the first one is listening on; the first stays
    // alive to the end of the test, so the port remains taken.
    u.port = pierwszy.port();
    Serwer drugi(u, [](auto) {}, {});
    EXPECT_FALSE(drugi.uruchom(blad));
    // The message has to name the busy port and the option that changes it, so the player can act
    // on it.
    EXPECT_THAT(blad, HasSubstr("port " + std::to_string(u.port)));
    EXPECT_THAT(blad, HasSubstr("--port"));
}

}  // namespace
}  // namespace impreza
