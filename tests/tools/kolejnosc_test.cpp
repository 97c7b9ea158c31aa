// The ordering questions of the qualifying round through the tool's command line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <variant>

#include "party/kwalifikacja.h"
#include "tool_support.h"
#include "toolkit/textfile.h"

namespace {

using namespace basetool_test;
using ::testing::HasSubstr;
using ::testing::Not;

// Eight tab-separated columns. The full rows below fill them in this order, and an empty topic or
// source still needs its tab.
const char* const kNaglowek = "pytanie\tA\tB\tC\tD\tkolejnosc\ttemat\tzrodlo";
// The sixth field lists the letters in the right order: ADBC puts D, the coronation, second and B,
// Grunwald, third.
const char* const kDobre =
    "Ułóż od najstarszego:\tChrzest Polski\tBitwa pod Grunwaldem\tUnia lubelska\tKoronacja "
    "Chrobrego\tADBC\thistoria\tpodręcznik";

TEST(Kolejnosc, BuildsAFileTheGameReadsBack) {
    Folder dir;
    const std::string zrodlo = dir.file(
        "k.tsv", join({kNaglowek, "# komentarz", kDobre,
                       "Od najmniejszej:\tMars\tZiemia\tJowisz\tMerkury\tDABC\tkosmos\tNASA"}));
    const Result r = run({"kolejnosc", "zbuduj", zrodlo, "-o", dir / "kolejnosc.pdm"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The count of 2 shows that the line starting with # was not taken for a question.
    EXPECT_THAT(r.out, HasSubstr("2 pytania"));
    const auto wczytane = impreza::wczytaj_kolejnosci(tk::read_lines(dir / "kolejnosc.pdm"));
    // The loader returns a variant, so get_if gives null when it holds something other than
    // questions. The ASSERT then stops the test before p is dereferenced.
    const auto* p = std::get_if<std::vector<impreza::PytanieKolejnosci>>(&wczytane);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->size(), 2u);
    EXPECT_EQ((*p)[0].pozycje[1], "Bitwa pod Grunwaldem");
    EXPECT_EQ(impreza::litery_kolejnosci((*p)[1].kolejnosc), "DABC");
    EXPECT_EQ(run({"kolejnosc", "sprawdz", dir / "kolejnosc.pdm"}).status, 0);

    // One changed byte in a question's line is damage the check names.
    Lines l = tk::read_lines(dir / "kolejnosc.pdm");
    // Choosing 'b' when the byte is already 'a' makes sure that it really changes. The check
    // counts this line as question 2.
    l[3][5] = l[3][5] == 'a' ? 'b' : 'a';
    tk::write_lines(dir / "zly.pdm", l);
    const Result zly = run({"kolejnosc", "sprawdz", dir / "zly.pdm"});
    EXPECT_EQ(zly.status, 1);
    EXPECT_THAT(zly.err, HasSubstr("pytanie nr 2 jest nieczytelne"));
}

TEST(Kolejnosc, RefusesEveryFaultOfASourceByLine) {
    struct Przypadek {
        std::string wiersz;
        const char* problem;
    };
    // ABCE has a letter outside the set and ABCA repeats one, leaving out D; both get the same
    // message. Items are compared without regard to case, so ala equals ALA.
    const std::vector<Przypadek> przypadki{
        {"Ułóż:\ta\tb\tc\td\tABCE\t\tx", "musi składać się z liter A, B, C i D"},
        {"Ułóż:\ta\tb\tc\td\tABCA\t\tx", "musi składać się z liter A, B, C i D"},
        {"Ułóż:\tala\tALA\tc\td\tABCD\t\tx", "Pozycja B jest taka sama jak pozycja A"},
        {"Ułóż:\ta\t\tc\td\tABCD\t\tx", "Pozycja B jest pusta"},
        {"\ta\tb\tc\td\tABCD\t\tx", "Brak treści pytania"},
        {"Ułóż:\ta#b\tb\tc\td\tABCD\t\tx", "zawiera znak „#”"},
        {"Ułóż:\ta\tb\tc\t日本\tABCD\t\tx", "gra nie zapisze znaku"},
        {"Ułóż:\t" + std::string(41, 'x') + "\tb\tc\td\tABCD\t\tx", "za długa"},
        {kDobre, "to samo pytanie co w wierszu 2"},
    };
    for (const Przypadek& p : przypadki) {
        Folder dir;
        const std::string zrodlo = dir.file("k.tsv", join({kNaglowek, kDobre, p.wiersz}));
        const Result r = run({"kolejnosc", "zbuduj", zrodlo, "-o", dir / "k.pdm"});
        EXPECT_EQ(r.status, 1) << p.wiersz;
        EXPECT_THAT(r.err, HasSubstr(":3: ")) << p.wiersz;
        EXPECT_THAT(r.err, HasSubstr(p.problem)) << p.wiersz;
        EXPECT_FALSE(fs::exists(dir / "k.pdm")) << p.wiersz;
    }
    Folder dir;
    // Both header faults must come out of one run: the unknown column does not hide the missing
    // one.
    const Result bez_kolumny =
        run({"kolejnosc", "sprawdz",
             dir.file("k.tsv", join({"pytanie\tA\tB\tC\tD\tporadek", kDobre}))});
    EXPECT_EQ(bez_kolumny.status, 1);
    EXPECT_THAT(bez_kolumny.err, HasSubstr("nieznana kolumna „poradek”"));
    EXPECT_THAT(bez_kolumny.err, HasSubstr("brak kolumny „kolejnosc”"));
}

TEST(Kolejnosc, WarnsOfItemsThatGiveTheOrderAwayAndOfMissingSources) {
    Folder dir;
    // In the first row BDAC reads the numbers as 972, 1331, 1410, 1683, a rising run that answers
    // the question. In the second DABC reads 4, 3, 1, 2, which neither rises nor falls throughout,
    // so it draws no warning.
    const std::string zrodlo = dir.file(
        "k.tsv", join({kNaglowek,
                       "Od najwcześniejszej:\tGrunwald 1410\tCedynia 972\tWiedeń "
                       "1683\tPłowce 1331\tBDAC\thistoria\t",
                       "Od najmniejszej:\tMars 3\tZiemia 1\tJowisz 2\tMerkury 4\tDABC\t\tNASA"}));
    const Result r = run({"kolejnosc", "sprawdz", zrodlo});
    // Warnings are printed to the normal output and leave the status at 0.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr(":2: ostrzeżenie: liczby w pozycjach same zdradzają"));
    EXPECT_THAT(r.out, HasSubstr(":2: ostrzeżenie: brak źródła"));
    EXPECT_THAT(r.out, Not(HasSubstr(":3: ostrzeżenie")));
}

}  // namespace
