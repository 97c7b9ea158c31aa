// Question sets on the disk: versions saved whole or not at all, a save from an old version
// refused, renaming and deleting, and the game's own set that stays as it is.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "questions/zestawy.h"
#include "toolkit/testing/faulty_files.h"
#include "toolkit/textfile.h"

namespace {

namespace fs = std::filesystem;
using Para = std::pair<std::string, std::string>;

class Zestawy : public ::testing::Test {
  protected:
    Zestawy() : dir_(fs::temp_directory_path() / ("dk_zestawy_" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        pliki = std::make_unique<tk::testing::FaultyFiles>(dir_);
    }
    ~Zestawy() override { fs::remove_all(dir_); }

    // What the set holds now: its source's first question and its base's first line.
    Para tresc(const std::string& nazwa) {
        const auto p = zestawy::pliki(*pliki, nazwa);
        if (!p) {
            return {};
        }
        return {tk::read_lines(*pliki, p->zrodlo, 1 << 20).at(1),
                tk::read_lines(*pliki, p->baza, 1 << 20).at(0)};
    }

    fs::path dir_;
    std::unique_ptr<tk::testing::FaultyFiles> pliki;
};

zestawy::Tresc wersja(const std::string& znak) {
    return {{"naglowek", "pytanie " + znak}, {"baza " + znak}};
}

TEST_F(Zestawy, ASaveThatFailsAtAnyStepLeavesTheWholeOldVersion) {
    ASSERT_EQ(std::get<int>(zestawy::zapisz(*pliki, "Klasa", wersja("1"), 0)), 1);
    for (int krok = 1;; ++krok) {
        pliki->fail_at(krok, ENOSPC);
        const auto w = zestawy::zapisz(*pliki, "Klasa", wersja("2"), 1);
        pliki->fail_at(0);
        if (std::holds_alternative<int>(w)) {
            EXPECT_EQ(tresc("Klasa"), Para("pytanie 2", "baza 2"));
            EXPECT_GT(krok, 3);  // it went through the source, the base and the version
            break;
        }
        const std::string& blad = std::get<std::string>(w);
        EXPECT_NE(blad.find("brak miejsca na dysku"), std::string::npos) << krok << ": " << blad;
        EXPECT_EQ(tresc("Klasa"), Para("pytanie 1", "baza 1")) << "step " << krok;
        ASSERT_LT(krok, 60);
    }
}

TEST_F(Zestawy, SavesRenamesAndDeletesKeepTheChoiceAndTheGamesOwnSet) {
    EXPECT_EQ(zestawy::wybrany(*pliki), "Podstawowy");
    ASSERT_TRUE(std::holds_alternative<int>(zestawy::zapisz(*pliki, "Wesele", wersja("1"), 0)));
    // A set of that name exists already, whatever the letter case; an old version is refused.
    EXPECT_TRUE(
        std::holds_alternative<std::string>(zestawy::zapisz(*pliki, "WESELE", wersja("x"), 0)));
    ASSERT_TRUE(std::holds_alternative<int>(zestawy::zapisz(*pliki, "Wesele", wersja("2"), 1)));
    const auto stara = zestawy::zapisz(*pliki, "Wesele", wersja("3"), 1);
    ASSERT_TRUE(std::holds_alternative<std::string>(stara));
    EXPECT_NE(std::get<std::string>(stara).find("w innej karcie"), std::string::npos);
    EXPECT_EQ(tresc("Wesele").first, "pytanie 2");
    // The old version's files are gone; the memory is the set's own and fresh.
    EXPECT_FALSE(fs::exists(dir_ / "zestawy/Wesele/1.tsv"));
    EXPECT_EQ(tk::read_lines(*pliki, "zestawy/Wesele/q.dkw", 64), std::vector<std::string>{"n"});

    zestawy::wybierz(*pliki, "Wesele");
    EXPECT_EQ(zestawy::wybrany(*pliki), "Wesele");
    EXPECT_FALSE(zestawy::zmien_nazwe(*pliki, "Wesele", "wesele Ani"));
    EXPECT_EQ(zestawy::wybrany(*pliki), "wesele Ani");                       // the choice follows
    EXPECT_FALSE(zestawy::zmien_nazwe(*pliki, "wesele Ani", "Wesele Ani"));  // letter case only
    EXPECT_EQ(pliki->folders("zestawy"), std::vector<std::string>{"Wesele Ani"});
    EXPECT_EQ(tresc("Wesele Ani").first, "pytanie 2");

    for (const char* zla : {"Podstawowy", "a/b", "CON"}) {
        EXPECT_TRUE(zestawy::zmien_nazwe(*pliki, "Wesele Ani", zla)) << zla;
    }
    EXPECT_TRUE(zestawy::usun(*pliki, "podstawowy"));
    EXPECT_TRUE(
        std::holds_alternative<std::string>(zestawy::zapisz(*pliki, "Podstawowy", wersja("1"), 0)));
    EXPECT_FALSE(zestawy::usun(*pliki, "Wesele Ani"));
    EXPECT_TRUE(pliki->folders("zestawy").empty());
    EXPECT_EQ(zestawy::wybrany(*pliki), "Podstawowy");
    EXPECT_EQ(zestawy::wolna_nazwa(*pliki, "Podstawowy"), "Podstawowy 2");
}

// What a crash during a save leaves in a set's folder (temporary files of its writes, the old
// version just after the new one became current) goes at the next start or the next save of
// that set (the memory's own temporary files at the start only); the current version, the
// memory and the player's own files stay, and so does a folder that has no version to tell
// what is current.
TEST_F(Zestawy, WhatACrashedSaveLeftGoesAtTheNextStartOrSave) {
    const std::vector<std::string> resztki = {"1.tsv",
                                              "2.tsv",
                                              "2.pdm",
                                              ".4.tsv.tmpAbC123",
                                              ".4.pdm.tmpx0Y9zz",
                                              ".wersja.tmp000000",
                                              ".q.dkw.tmpQwErTy"};
    const std::vector<std::string> obce = {"notatki.txt", "02.tsv",          "q.dkw.uszkodzony",
                                           ".3.tsv.tmp",  ".4.tsv.tmpAbC12", "7.tsv.bak"};
    const std::vector<std::string> urwany = {"1.tsv", ".1.tsv.tmpAbC123"};
    struct Case {
        const char* nazwa;
        bool zapis;  // the next save rather than the next start
    };
    for (const Case c : {Case{"start", false}, Case{"save", true}}) {
        SCOPED_TRACE(c.nazwa);
        fs::remove_all(dir_ / "zestawy");
        for (int w = 0; w < 3; ++w) {
            ASSERT_EQ(
                std::get<int>(zestawy::zapisz(*pliki, "Klasa", wersja(std::to_string(w + 1)), w)),
                w + 1);
        }
        const fs::path klasa = dir_ / "zestawy/Klasa";
        for (const auto& n : resztki) {
            tk::write_lines(*pliki, "zestawy/Klasa/" + n, {"pół"});
        }
        for (const auto& n : obce) {
            tk::write_lines(*pliki, "zestawy/Klasa/" + n, {"moje"});
        }
        fs::create_directories(dir_ / "zestawy/Urwany");
        for (const auto& n : urwany) {
            tk::write_lines(*pliki, "zestawy/Urwany/" + n, {"pół"});
        }

        if (c.zapis) {
            ASSERT_EQ(std::get<int>(zestawy::zapisz(*pliki, "Klasa", wersja("4"), 3)), 4);
        } else {
            zestawy::sprzatnij_wszystkie(*pliki);
        }
        const std::string w = c.zapis ? "4" : "3";
        std::vector<std::string> oczekiwane = obce;
        if (c.zapis) {
            oczekiwane.push_back(".q.dkw.tmpQwErTy");  // a game may be writing the memory
        }
        for (const char* n : {".tsv", ".pdm"}) {
            oczekiwane.push_back(w + n);
        }
        oczekiwane.push_back("q.dkw");
        oczekiwane.push_back("wersja");
        std::sort(oczekiwane.begin(), oczekiwane.end());
        EXPECT_EQ(pliki->files_in("zestawy/Klasa"), oczekiwane);
        EXPECT_EQ(tresc("Klasa"), Para("pytanie " + w, "baza " + w));
        std::vector<std::string> w_urwanym = urwany;
        std::sort(w_urwanym.begin(), w_urwanym.end());
        EXPECT_EQ(pliki->files_in("zestawy/Urwany"), w_urwanym);
    }
}

TEST_F(Zestawy, ASetWithoutABaseIsListedButCannotBePlayed) {
    ASSERT_TRUE(std::holds_alternative<int>(
        zestawy::zapisz(*pliki, "Szkic", {{"poziom\tpytanie"}, {}}, 0)));
    const auto o = zestawy::opis(*pliki, "szkic");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->nazwa, "Szkic");
    EXPECT_FALSE(o->pytan);
    EXPECT_FALSE(pliki->exists(zestawy::pliki(*pliki, "Szkic")->baza));
    // A folder that never got its version is no set (a save that a crash cut short).
    fs::create_directories(dir_ / "zestawy/Urwany");
    const auto l = zestawy::lista(*pliki);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].nazwa, "Podstawowy");  // always there, though without its base here
    EXPECT_FALSE(l[0].pytan);
    EXPECT_EQ(l[1].nazwa, "Szkic");
}

}  // namespace
