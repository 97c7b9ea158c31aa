// The plain parts of party mode: shares, the vote, tokens, the limiter, JSON text, QR codes,
// the settings file and the port option.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <random>
#include <set>

#include "party/glosowanie.h"
#include "party/migawka.h"
#include "party/qr.h"
#include "party/tokeny.h"
#include "party/ustawienia_imprezy.h"
#include "support/system.h"
#include "web/limiter.h"

namespace impreza {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(Procenty, LargestRemainderAddsUpToHundred) {
    struct Przypadek {
        std::array<int, 4> liczby;
        std::array<int, 4> procenty;
    };
    const Przypadek tabela[] = {
        {{1, 0, 0, 0}, {100, 0, 0, 0}},     {{0, 1, 1, 0}, {0, 50, 50, 0}},
        {{1, 1, 1, 0}, {34, 33, 33, 0}},  // tie of remainders: the earlier letter
        {{0, 1, 1, 1}, {0, 34, 33, 33}},    {{2, 1, 0, 0}, {67, 33, 0, 0}},
        {{1, 2, 0, 0}, {33, 67, 0, 0}},     {{1, 1, 1, 1}, {25, 25, 25, 25}},
        {{3, 3, 1, 0}, {43, 43, 14, 0}},   // 42.86, 42.86, 14.29: both big ones round up
        {{1, 1, 1, 4}, {15, 14, 14, 57}},  // 14.29 x3, 57.14: the point left goes to A
        {{17, 16, 16, 1}, {34, 32, 32, 2}}, {{0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Przypadek& p : tabela) {
        const std::array<int, 4> w = procenty(p.liczby);
        EXPECT_EQ(w, p.procenty) << p.liczby[0] << " " << p.liczby[1] << " " << p.liczby[2] << " "
                                 << p.liczby[3];
    }
    // Every split of up to 60 votes into four adds up to 100 and never moves a share by a point
    // or more from its exact value; an answer nobody chose stays at 0.
    for (int a = 0; a <= 15; ++a) {
        for (int b = 0; b <= 15; ++b) {
            for (int c = 0; c <= 15; ++c) {
                for (int d = 0; d <= 15; d += 3) {
                    const std::array<int, 4> l{a, b, c, d};
                    const int suma = a + b + c + d;
                    if (suma == 0) {
                        continue;
                    }
                    const std::array<int, 4> w = procenty(l);
                    ASSERT_EQ(std::accumulate(w.begin(), w.end(), 0), 100);
                    for (int i = 0; i < 4; ++i) {
                        const double dokladnie = 100.0 * l[i] / suma;
                        ASSERT_LT(std::abs(w[i] - dokladnie), 1.0);
                        if (l[i] == 0) {
                            ASSERT_EQ(w[i], 0);
                        }
                    }
                }
            }
        }
    }
}

TEST(Glosowanie, OneVotePerPhoneOnlyInItsOwnOpenVote) {
    Glosowanie g;
    EXPECT_EQ(g.glosuj(1, "tel1", 0), WynikGlosu::Zamkniete);  // nothing open yet
    g.otworz(7, {true, false, true, false});                   // after fifty-fifty: A and C
    EXPECT_EQ(g.glosuj(7, "tel1", 0), WynikGlosu::Przyjety);
    EXPECT_EQ(g.glosuj(7, "tel2", 2), WynikGlosu::Przyjety);
    EXPECT_EQ(g.glosuj(7, "tel3", 1), WynikGlosu::Niedozwolona);  // B was removed
    EXPECT_EQ(g.glosuj(7, "tel3", 4), WynikGlosu::Niedozwolona);
    EXPECT_EQ(g.glosuj(6, "tel3", 0), WynikGlosu::Zamkniete);   // an older vote's number
    EXPECT_EQ(g.glosuj(7, "tel1", 2), WynikGlosu::Zastapiony);  // changes its mind
    EXPECT_THAT(g.liczby(), ElementsAre(0, 0, 2, 0));
    EXPECT_EQ(g.glosow(), 2);
    g.zamknij();
    EXPECT_EQ(g.glosuj(7, "tel4", 0), WynikGlosu::Zamkniete);
    EXPECT_THAT(g.liczby(), ElementsAre(0, 0, 2, 0));  // counts kept after the close
    g.porzuc();
    EXPECT_THAT(g.liczby(), ElementsAre(0, 0, 0, 0));
    g.otworz(8, {true, true, true, true});
    EXPECT_FALSE(g.zaglosowal("tel1"));  // a new vote starts with nobody having voted
}

TEST(Tokeny, RandomHexAndConstantTimeCompare) {
    std::set<std::string> widziane;
    for (int i = 0; i < 64; ++i) {
        const std::string t = nowy_token();
        ASSERT_EQ(t.size(), 32U);
        ASSERT_EQ(t.find_first_not_of("0123456789abcdef"), std::string::npos);
        widziane.insert(t);
    }
    EXPECT_EQ(widziane.size(), 64U);
    const std::string t = "0123456789abcdef0123456789abcdef";
    struct Przypadek {
        std::string podany;
        bool zgodny;
    };
    const Przypadek tabela[] = {
        {t, true},
        {"", false},
        {t.substr(0, 31), false},
        {t + "0", false},
        {"1123456789abcdef0123456789abcdef", false},
        {"0123456789abcdef0123456789abcdee", false},
        {"0123456789ABCDEF0123456789ABCDEF", false},
    };
    for (const Przypadek& p : tabela) {
        EXPECT_EQ(token_zgodny(p.podany, t), p.zgodny) << p.podany;
    }
    EXPECT_FALSE(token_zgodny("", ""));  // an empty secret never matches
}

TEST(Limiter, ABurstThenAFewPerSecond) {
    web::Limiter o(4, 4);
    int przepuszczone = 0;
    for (int i = 0; i < 20; ++i) {
        przepuszczone += o.allow("x", 1000) ? 1 : 0;
    }
    EXPECT_EQ(przepuszczone, 4);
    EXPECT_TRUE(o.allow("y", 1000));  // another client has its own bucket
    EXPECT_FALSE(o.allow("x", 1100));
    EXPECT_TRUE(o.allow("x", 1250));  // a quarter of a second gives one action back
    EXPECT_FALSE(o.allow("x", 1250));
    int po_przerwie = 0;
    for (int i = 0; i < 10; ++i) {
        po_przerwie += o.allow("x", 60000) ? 1 : 0;
    }
    EXPECT_EQ(po_przerwie, 4);  // a long pause never saves up more than the burst
}

TEST(JsonTekst, EscapesWhatCouldBreakOutOfAStringOrAPage) {
    EXPECT_EQ(json_tekst("Zażółć"), "\"Zażółć\"");
    EXPECT_EQ(json_tekst("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(json_tekst("<script>alert(1)</script>&"),
              "\"\\u003cscript\\u003ealert(1)\\u003c/script\\u003e\\u0026\"");
    EXPECT_EQ(json_tekst(std::string("x\ny\x01z\t", 6)), "\"x\\ny\\u0001z\\u0009\"");
}

TEST(JsonPublicznosci, NeverCarriesTheRightAnswerNorRemovedAnswers) {
    Migawka m;
    m.pytanie = {"Stolica", "Polski?"};
    m.odpowiedzi = {"Kraków", "Warszawa", "Gniezno", "Poznań"};
    m.poprawna = 1;
    m.zaznaczona = 2;
    m.akcje = {"dalej"};
    const std::string zamkniete = json_publicznosci(m);
    EXPECT_THAT(zamkniete, Not(HasSubstr("Warszawa")));  // no vote: no question at all
    m.glosowanie = true;
    m.glosowanie_nr = 3;
    m.do_wyboru = {false, true, true, false};
    const std::string j = json_publicznosci(m);
    EXPECT_THAT(j, HasSubstr("Warszawa"));
    EXPECT_THAT(j, HasSubstr("Gniezno"));
    EXPECT_THAT(j, Not(HasSubstr("Kraków")));
    EXPECT_THAT(j, Not(HasSubstr("poprawna")));
    EXPECT_THAT(j, Not(HasSubstr("zaznaczona")));
    EXPECT_THAT(j, Not(HasSubstr("akcje")));
    EXPECT_THAT(json_prowadzacego(m), HasSubstr("\"poprawna\":1"));
}

TEST(KodQR, FinderPatternsAndQuietZone) {
    const std::string adres = "http://192.168.1.20:8686/h/0123456789abcdef0123456789abcdef";
    const std::optional<KodQR> kod = koduj_qr(adres);
    ASSERT_TRUE(kod);
    EXPECT_GE(kod->bok, 21);
    EXPECT_EQ((kod->bok - 17) % 4, 0);  // 17 + 4 x version
    // The three finder patterns: a dark 7x7 ring with a dark 3x3 centre.
    for (auto [x0, y0] : {std::pair{0, 0}, {kod->bok - 7, 0}, {0, kod->bok - 7}}) {
        for (int i = 0; i < 7; ++i) {
            EXPECT_TRUE(kod->ciemny(x0 + i, y0));
            EXPECT_TRUE(kod->ciemny(x0, y0 + i));
            EXPECT_TRUE(kod->ciemny(x0 + i, y0 + 6));
        }
        EXPECT_FALSE(kod->ciemny(x0 + 1, y0 + 1));
        EXPECT_TRUE(kod->ciemny(x0 + 3, y0 + 3));
    }
    const tk::Image img = obraz_qr(*kod, 3);
    EXPECT_EQ(img.width, (kod->bok + 8) * 3);
    EXPECT_EQ(img.at(0, 0), 0xFFFFFFFFu);            // quiet zone
    EXPECT_EQ(img.at(4 * 3, 4 * 3), 0xFF000000u);    // first module of the finder
    EXPECT_FALSE(koduj_qr(std::string(5000, 'x')));  // too long for any version
}

TEST(UstawieniaImprezy, FileAndPortOption) {
    // A folder of this process alone: the test makes a pipe there, which another run's writes
    // must never meet.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("dk_impreza_test_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    const auto plik = dir / "impreza.cfg";
    std::filesystem::remove(plik);
    tk::DiskFiles pliki(dir);
    OdczytUstawien o = czytaj_ustawienia_imprezy(pliki, "impreza.cfg");
    EXPECT_FALSE(o.ustawienia.wlaczona);
    EXPECT_EQ(o.ustawienia.czas_glosowania, 20);
    EXPECT_EQ(o.blad, "");
    struct Przypadek {
        std::string tresc;
        bool dobry;
        bool wlaczona;
        int czas;
        int z_adresu = 1;
        int kwalifikacja = 20;
    };
    const Przypadek tabela[] = {
        {"1\r\n30\r\n", true, true, 30},
        {"0\n20", true, false, 20},
        {"1\r5\r", true, true, 5},
        {"1\r\n20\r\n4\r\n", true, true, 20, 4},            // four phones behind one hotspot
        {"1\r\n20\r\n2\r\n45\r\n", true, true, 20, 2, 45},  // a 45 s qualifying round
        {"1\r\n20\r\n\r\n30\r\n", true, true, 20, 1, 30},
        {"1\r\n20\r\n1\r\n4\r\n", false, false, 20},
        {"1\r\n20\r\n1\r\nszybko\r\n", false, false, 20},
        {"1\r\n20\r\n0\r\n", false, false, 20},
        {"1\r\n20\r\nwiele\r\n", false, false, 20},
        {"1\r\n", false, false, 20},
        {"2\r\n20\r\n", false, false, 20},
        {"1\r\n4\r\n", false, false, 20},
        {"1\r\n121\r\n", false, false, 20},
        {"tak\r\n20\r\n", false, false, 20},
        {"", false, false, 20},
    };
    for (const Przypadek& p : tabela) {
        std::ofstream(plik, std::ios::binary) << p.tresc;
        o = czytaj_ustawienia_imprezy(pliki, "impreza.cfg");
        EXPECT_EQ(o.blad.empty(), p.dobry) << p.tresc;
        EXPECT_EQ(o.ustawienia.wlaczona, p.wlaczona) << p.tresc;
        EXPECT_EQ(o.ustawienia.czas_glosowania, p.czas) << p.tresc;
        EXPECT_EQ(o.ustawienia.glosujacych_z_adresu, p.z_adresu) << p.tresc;
        EXPECT_EQ(o.ustawienia.czas_kwalifikacji, p.kwalifikacja) << p.tresc;
        if (!p.dobry) {
            EXPECT_THAT(o.blad, HasSubstr("impreza.cfg"));
        }
    }
    // Whatever stands in the file's place is told, with the reason.
    // (A maker that returns false: this system has no such thing.)
    const std::vector<std::pair<std::function<bool()>, const char*>> wrogie = {
        {[&] { return wsparcie::zrob_potok(plik); }, "to nie jest zwykły plik"},
        {[&] { return std::filesystem::create_directory(plik); }, "folder"},
        {[&] {
             std::ofstream(plik, std::ios::binary) << "1\r\n20\r\n" << std::string(300, ' ');
             return true;
         },
         "większy niż 256 bajtów"},
    };
    for (const auto& [zrob, powod] : wrogie) {
        std::filesystem::remove_all(plik);
        if (!zrob()) {
            continue;
        }
        o = czytaj_ustawienia_imprezy(pliki, "impreza.cfg");
        EXPECT_THAT(o.blad, HasSubstr("„impreza.cfg”")) << powod;
        EXPECT_THAT(o.blad, HasSubstr(powod));
        EXPECT_FALSE(o.ustawienia.wlaczona);
    }
    std::filesystem::remove_all(dir);

    EXPECT_EQ(port_z_tekstu("8686"), 8686);
    EXPECT_EQ(port_z_tekstu("1"), 1);
    EXPECT_EQ(port_z_tekstu("65535"), 65535);
    for (const char* zly : {"", "0", "65536", "-1", "80a", " 80", "8686 ", "1e3", "99999999999"}) {
        EXPECT_FALSE(port_z_tekstu(zly)) << zly;
    }
}

}  // namespace
}  // namespace impreza
