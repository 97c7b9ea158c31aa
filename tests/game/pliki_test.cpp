// The game's files under attack. Whatever lies in place of a data file (a huge file, a pipe, a
// folder, a file it may not read), and whatever step of reading or writing fails, the game says
// so once in Polish, keeps every file whole and goes on; leftovers of a crash are cleaned up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "questions/pamiec.h"
#include "questions/szyfer.h"
#include "screens/wyniki.h"
#include "support/gra.h"
#include "support/system.h"
#include "toolkit/files.h"
#include "toolkit/keys.h"

namespace {

namespace fs = std::filesystem;
using tk::FileStep;
using wsparcie::Gra;
using wsparcie::Ustawienia;

// A file's kind and bytes (only the size of a large one), to show it stayed as it was.
std::string stan_pliku(const fs::path& p) {
    std::error_code ec;
    const auto st = fs::symlink_status(p, ec);
    if (st.type() == fs::file_type::directory) {
        return "folder";
    }
    if (st.type() == fs::file_type::fifo) {
        return "potok";
    }
    if (st.type() != fs::file_type::regular) {
        return "brak";
    }
    if (fs::file_size(p) > (1u << 20)) {
        return "rozmiar " + std::to_string(fs::file_size(p));
    }
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

std::set<std::string> nazwy(const fs::path& dir) {
    std::set<std::string> n;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        n.insert(fs::relative(e.path(), dir).generic_string());
    }
    return n;
}

// A short, well-formed WAVE file.
std::string dzwiek() {
    std::string w = std::string("RIFF") + std::string(4, '\0') + "WAVEfmt " + '\x10' +
                    std::string(3, '\0') + '\x01' + '\0' + '\x01' + '\0' + "\x40\x1f" +
                    std::string(2, '\0') + "\x40\x1f" + std::string(2, '\0') + '\x01' + '\0' +
                    '\x08' + '\0' + "data" + '\x04' + std::string(3, '\0') + "\x80\x80\x80\x80";
    w[4] = static_cast<char>(w.size() - 8);
    return w;
}

enum class Kiedy { Start, NowaGra, Tabela, Strona, Pakiet };

// What a player does until the game touches the file.
void zagraj(Gra& g, Kiedy kiedy) {
    switch (kiedy) {
        case Kiedy::Start:
            g.czekaj(1000);
            break;
        case Kiedy::NowaGra:
            g.czekaj(100);
            g.gracz().click("nowa_gra");
            g.czekaj(1000);
            break;
        case Kiedy::Tabela:
            wsparcie::zakoncz(g, 1);

            break;
        case Kiedy::Strona:
            g.czekaj(100);
            g.gracz().click("o_programie");
            g.gracz().click("prostrona");
            break;
        case Kiedy::Pakiet:
            wsparcie::dojdz_do(g, 2);  // the level-2 question starts the pack's music
            break;
    }
}

struct Atak {
    const char* nazwa;
    std::function<bool(const fs::path&)> zrob;  // false: this system cannot make it
    const char* powod;                          // in the message
    bool zwykly;                                // a regular file stays in place
    bool zabroniony = false;
};

TEST(WrogiePliki, EveryDataFileAndPackSoundIsRefusedWithAMessageAndLeftAsItWas) {
    const std::vector<Atak> ataki = {
        {"huge",
         [](const fs::path& p) {
             std::ofstream(p, std::ios::binary) << "1";
             fs::resize_file(p, std::uintmax_t{100} << 20);  // sparse: no disk used
             return true;
         },
         "większy niż", true},
        {"pipe", [](const fs::path& p) { return wsparcie::zrob_potok(p); },
         "to nie jest zwykły plik", false},
        {"folder", [](const fs::path& p) { return fs::create_directory(p); }, "folder", false},
        // Mode 000 as an ordinary user meets it (root may read anything): the file itself is
        // sound, only opening it fails.
        {"unreadable",
         [](const fs::path& p) {
             std::ofstream(p, std::ios::binary)
                 << (p.extension() == ".wav" ? dzwiek() : std::string("1\r\n"));
             return true;
         },
         "brak uprawnień", true, true},
    };
    struct Plik {
        const char* nazwa;
        Kiedy kiedy;
        const char* w_komunikacie;  // nullptr: no message
    };
    const std::vector<Plik> pliki = {
        {"conf.cfg", Kiedy::Start, "„conf.cfg”"},
        {"pytania.pdm", Kiedy::Start, "„pytania.pdm”"},
        // The question memory and the score table are checked at start, so that no game is
        // refused and no result lost over a file the player could not know about.
        {"q.dkw", Kiedy::Start, "„q.dkw”"},
        {"scores.dkw", Kiedy::Start, "„scores.dkw”"},
        // The page only goes to the browser, and only when it is a regular file.
        {"home.htm", Kiedy::Strona, nullptr},
        // A pack sound that cannot be used plays the built-in default sound, without a word,
        // as a damaged one does.
        {"Extra/mus_0.wav", Kiedy::Pakiet, nullptr},
    };
    for (const Plik& plik : pliki) {
        for (const Atak& atak : ataki) {
            SCOPED_TRACE(std::string(plik.nazwa) + ", " + atak.nazwa);
            Ustawienia u;
            if (atak.zabroniony) {
                u.zabronione = {plik.nazwa};
            }
            auto folder = Gra::przygotuj(u);
            const fs::path dir = folder->sciezka();
            if (plik.kiedy == Kiedy::Pakiet) {
                folder->zapisz("Extra/sel1.wav", {});
            }
            const fs::path p = dir / plik.nazwa;
            fs::remove(p);
            if (!atak.zrob(p)) {
                continue;
            }
            const std::string przed = stan_pliku(p);
            const std::set<std::string> nazwy_przed = nazwy(dir);

            Gra g(u, std::move(folder));
            zagraj(g, plik.kiedy);

            const auto& komunikaty = g.backend().messages;
            if (plik.w_komunikacie) {
                ASSERT_EQ(komunikaty.size(), 1u);
                EXPECT_NE(komunikaty[0].text.find(plik.w_komunikacie), std::string::npos)
                    << komunikaty[0].text;
                EXPECT_NE(komunikaty[0].text.find(atak.powod), std::string::npos)
                    << komunikaty[0].text;
            } else {
                EXPECT_TRUE(komunikaty.empty());
            }
            if (plik.kiedy == Kiedy::Strona) {
                EXPECT_EQ(g.backend().opened.size(), atak.zwykly ? 1u : 0u);
            }
            if (plik.kiedy == Kiedy::Pakiet) {
                bool grane = false;
                for (const auto& d : g.dzwieki()) {
                    if (d.source == plik.nazwa) {
                        grane = true;
                        EXPECT_FALSE(d.accepted);
                    }
                }
                EXPECT_TRUE(grane);
            }
            EXPECT_EQ(stan_pliku(p), przed);
            EXPECT_EQ(nazwy(dir), nazwy_przed);
        }
    }
}

// A damaged question memory or score table is found at start, not when a game needs it: it is
// put aside under a name of its own (never over an older one) and started afresh, with one
// message that says so, and the game can be played and the result stored right away. A missing
// one is started afresh without a word.
TEST(WrogiePliki, ADamagedMemoryOrScoreFileIsPutAsideAndStartedAfreshAtStart) {
    std::vector<std::string> tabela;
    for (int p = 0; p < 10; ++p) {
        tabela.push_back(p == 9 ? "10" : "0");
        tabela.push_back(p == 9 ? "Alicja" : "---");
    }
    std::vector<std::string> zmieniona = szyfer::szyfruj(tabela);
    zmieniona[18][2] = '\'';  // one byte of "10" changed: not "1", but damage
    const std::vector<std::string> swieza_tabela = szyfer::szyfruj(wyniki::pusta_tabela());
    struct Case {
        const char* nazwa;
        const char* plik;
        std::optional<std::vector<std::string>> linie;  // nothing: no file
        bool starszy = false;  // a damaged copy from before is already there
        bool zestaw = false;   // the memory of the chosen set "Wesele", not the game's own
    };
    const std::vector<Case> cases = {
        {"memory with a capital N", "q.dkw", std::vector<std::string>{"N"}},
        {"memory with a space", "q.dkw", std::vector<std::string>{"n "}},
        {"memory of two lines", "q.dkw", std::vector<std::string>{"1", "2"}},
        {"memory missing", "q.dkw", std::nullopt},
        {"memory of a set damaged", "zestawy/Wesele/q.dkw", std::vector<std::string>{"1", "2"},
         false, true},
        {"memory of a set damaged again", "zestawy/Wesele/q.dkw", std::vector<std::string>{"x"},
         true, true},
        {"memory of a set missing", "zestawy/Wesele/q.dkw", std::nullopt, false, true},
        {"table with a changed byte", "scores.dkw", zmieniona},
        {"table of 19 lines", "scores.dkw",
         std::vector<std::string>(swieza_tabela.begin(), swieza_tabela.end() - 1)},
        {"table not enciphered", "scores.dkw", std::vector<std::string>(20, "0")},
        {"table damaged again", "scores.dkw", zmieniona, true},
        {"table missing", "scores.dkw", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Ustawienia u;
        auto folder = Gra::przygotuj(u);
        const fs::path dir = folder->sciezka();
        const std::string plik = c.plik;
        if (c.zestaw) {
            // A playable set made of the game's own base, chosen.
            fs::create_directories(dir / "zestawy/Wesele");
            fs::copy_file(dir / "pytania.pdm", dir / "zestawy/Wesele/1.pdm");
            folder->zapisz("zestawy/Wesele/wersja", {"1"});
            folder->zapisz("zestaw.cfg", {"Wesele"});
        }
        fs::remove(dir / plik);
        if (c.linie) {
            folder->zapisz(plik, *c.linie);
        }
        if (c.starszy) {
            folder->zapisz(plik + ".uszkodzony", {"starszy"});
        }
        const std::string przed = stan_pliku(dir / plik);
        const std::string odlozony = plik + (c.starszy ? ".uszkodzony.2" : ".uszkodzony");

        Gra g(u, std::move(folder));
        const auto& komunikaty = g.backend().messages;
        if (c.linie) {
            ASSERT_EQ(komunikaty.size(), 1u);
            const std::string& tekst = komunikaty[0].text;
            EXPECT_NE(tekst.find("„" + fs::path(plik).filename().string() + "”"), std::string::npos)
                << tekst;
            EXPECT_NE(tekst.find("od nowa"), std::string::npos) << tekst;
            EXPECT_NE(tekst.find("„" + fs::path(odlozony).filename().string() + "”"),
                      std::string::npos)
                << tekst;
            if (c.zestaw) {
                EXPECT_NE(tekst.find("„Wesele”"), std::string::npos) << tekst;
                EXPECT_NE(tekst.find((dir / "zestawy" / "Wesele").string()), std::string::npos)
                    << tekst;
            }
            EXPECT_EQ(stan_pliku(dir / odlozony), przed);
        } else {
            EXPECT_TRUE(komunikaty.empty());
        }
        if (c.starszy) {
            EXPECT_EQ(g.folder().czytaj(plik + ".uszkodzony"), std::vector<std::string>{"starszy"});
        }
        if (plik.ends_with("q.dkw")) {
            if (!c.linie) {
                EXPECT_EQ(g.folder().czytaj(plik), std::vector<std::string>{"n"});
            }
            g.czekaj(100);
            g.gracz().click("nowa_gra");
            g.czekaj_na_pytanie();
            EXPECT_TRUE(g.f1().gra_trwa());
            EXPECT_TRUE(g.f1().ekran().pyt1->visible());
        } else {
            EXPECT_EQ(g.folder().czytaj(plik), swieza_tabela);
            wsparcie::zakoncz(g, 1);
            g.gracz().type("Ania");
            g.gracz().key(tk::keys::Enter);
            EXPECT_EQ(g.f2().nicki[0]->caption(), "Ania");
            EXPECT_EQ(g.f2().wynik[0]->caption(), "500 zł");
        }
        EXPECT_EQ(komunikaty.size(), c.linie ? 1u : 0u);
    }
}

// A crash between creating a temporary file and renaming it leaves ".name.tmpXXXXXX" behind,
// and one just after a set's save leaves its old version; the next start removes those of the
// files the game writes, and nothing else.
TEST(WrogiePliki, LeftoverTemporaryFilesOfAWriteAreRemovedAtStart) {
    Ustawienia u;
    auto folder = Gra::przygotuj(u);
    // The base and the page are written only when they are copied in from the defaults.
    // A set's folder: a save cut short before its version was written, and the old version a
    // crash kept just after; the current version 3 and the player's own notes stay.
    const std::vector<std::string> resztki = {".conf.cfg.tmpAbC123",
                                              ".q.dkw.tmpx0Y9zz",
                                              ".scores.dkw.tmp000000",
                                              ".pytania.pdm.tmpAbC123",
                                              ".home.htm.tmpQwErTy",
                                              ".zestaw.cfg.tmpAbC123",
                                              "zestawy/Wesele/.4.tsv.tmpAbC123",
                                              "zestawy/Wesele/.wersja.tmpx0Y9zz",
                                              "zestawy/Wesele/2.tsv",
                                              "zestawy/Wesele/2.pdm"};
    const std::vector<std::string> obce = {".pytania.pdm.tmpAbC12", ".conf.cfg.tmp",
                                           ".q.dkw.tmpAbC12_",      "notatki.txt",
                                           "zestawy/Wesele/3.tsv",  "zestawy/Wesele/3.pdm",
                                           "zestawy/Wesele/wersja", "zestawy/Wesele/notatki.txt"};
    for (const auto& n : resztki) {
        folder->zapisz(n, {"pół"});
    }
    for (const auto& n : obce) {
        folder->zapisz(n, {"moje"});
    }
    folder->zapisz("zestawy/Wesele/wersja", {"3"});
    const std::set<std::string> przed = nazwy(folder->sciezka());
    Gra g(u, std::move(folder));
    std::set<std::string> oczekiwane = przed;
    for (const auto& n : resztki) {
        oczekiwane.erase(n);
    }
    EXPECT_EQ(nazwy(g.folder().sciezka()), oczekiwane);
    EXPECT_TRUE(g.backend().messages.empty());
}

// Whether a file is the old one or a complete new one, by what the game itself accepts.
bool caly(const std::string& nazwa, const std::vector<std::string>& linie) {
    if (nazwa == "conf.cfg") {
        if (linie.size() != 5) {
            return false;
        }
        for (const auto& l : linie) {
            if (l != "0" && l != "1") {
                return false;
            }
        }
        return true;
    }
    if (nazwa == "q.dkw") {
        return baza::pamiec_swieza(linie) || baza::odczytaj_pamiec(linie).has_value();
    }
    if (nazwa == "scores.dkw") {
        return wyniki::sprawdz(wyniki::odszyfruj(linie)).empty();
    }
    return false;
}

struct Scenariusz {
    const char* nazwa;
    bool od_startu;  // the count starts before the windows are built
    std::function<void(Gra&)> przed;
    std::function<void(Gra&)> akcja;
};

// Every step (open, read, create the temporary file, write, flush, sync, close, rename) of every
// file operation of four things a player does fails in turn. Each time: exactly one message,
// every file the old one or a complete new one, no temporary file left, and the game goes on.
TEST(WrogiePliki, AFailureAtAnyStepOfAnyFileGivesOneMessageAndLosesNothing) {
    const std::vector<Scenariusz> scenariusze = {
        {"start-up", true, [](Gra&) {}, [](Gra& g) { g.czekaj(1000); }},
        {"a new game", false, [](Gra& g) { g.czekaj(100); },
         [](Gra& g) {
             g.gracz().click("nowa_gra");
             g.czekaj_na_pytanie();
         }},
        {"saving the settings", false,
         [](Gra& g) {
             g.czekaj(100);
             g.gracz().click("ustawienia");
         },
         [](Gra& g) { g.gracz().click("onoff"); }},
        {"storing a score", false, [](Gra& g) { wsparcie::dojdz_do(g, 2); },
         [](Gra& g) {
             g.gracz().click("zrezygnuj");
             g.gracz().type("Ania");
             g.gracz().key(tk::keys::Enter);
         }},
    };
    const std::vector<std::string> dane = {"conf.cfg", "q.dkw", "scores.dkw", "pytania.pdm"};
    int przypadki = 0;
    for (const Scenariusz& s : scenariusze) {
        SCOPED_TRACE(s.nazwa);
        // First without a fault, to count the steps.
        std::vector<FileStep> kroki;
        std::vector<std::string> pliki_krokow;
        {
            Gra g;
            s.przed(g);
            if (!s.od_startu) {
                g.pliki().fail_at(0);
            }
            s.akcja(g);
            EXPECT_TRUE(g.backend().messages.empty());
            kroki = g.pliki().steps();
            pliki_krokow = g.pliki().step_files();
        }
        ASSERT_FALSE(kroki.empty());
        for (int k = 1; k <= static_cast<int>(kroki.size()); ++k) {
            SCOPED_TRACE("step " + std::to_string(k) + " of " + std::to_string(kroki.size()) +
                         ": " +
                         std::to_string(static_cast<int>(kroki[static_cast<std::size_t>(k - 1)])));
            ++przypadki;
            Ustawienia u;
            if (s.od_startu) {
                u.awaria = k;
            }
            auto folder = Gra::przygotuj(u);
            std::map<std::string, std::vector<std::string>> stare;
            for (const auto& n : dane) {
                stare[n] = folder->czytaj(n);
            }
            const std::set<std::string> nazwy_przed = nazwy(folder->sciezka());
            Gra g(u, std::move(folder));
            s.przed(g);
            if (!s.od_startu) {
                g.pliki().fail_at(k);
            }
            s.akcja(g);
            // The volume file alone fails without a word: the default level is used.
            const std::size_t slowa =
                pliki_krokow[static_cast<std::size_t>(k - 1)] == "glosnosc.cfg" ? 0u : 1u;
            EXPECT_EQ(g.backend().messages.size(), slowa);
            for (const auto& n : dane) {
                const auto teraz = g.folder().czytaj(n);
                EXPECT_TRUE(teraz == stare[n] || caly(n, teraz)) << n;
            }
            EXPECT_EQ(nazwy(g.folder().sciezka()), nazwy_przed);
            g.czekaj(20000);  // and the game goes on running its timers
            EXPECT_EQ(g.backend().messages.size(), slowa);
        }
    }
    RecordProperty("cases", przypadki);
}

}  // namespace
