// Importing a file an author chose (the editor's import and a file dropped on the game): every
// kind of bad file gets a Polish message naming what to fix, and a good one gives the set's
// source and its base. Set names that no folder on Linux or Windows could take are refused.
#include <gtest/gtest.h>

#include "import.h"
#include "questions/zestawy.h"
#include "tool_support.h"
#include "toolkit/textfile.h"

namespace {

using basetool_test::font;

// A good source: one question a level, in the separator and line end given.
std::string zrodlo(char sep = '\t', std::string_view koniec = "\n") {
    // The header has seven columns and each level adds one line, so the file has 13 lines and
    // level l stands on line l + 1. The expected line numbers in the tests below rest on this.
    std::string s = std::string("poziom") + sep + "pytanie" + sep + "A" + sep + "B" + sep + "C" +
                    sep + "D" + sep + "poprawna" + std::string(koniec);
    for (int l = 1; l <= 12; ++l) {
        const std::string n = std::to_string(l);
        // The right answer is the level number itself, under A. For levels 1 to 12 it cannot equal
        // 0, 100 or -1, so the four answers stay different.
        s += n + sep + "Ile to " + n + " razy jeden?" + sep + n + sep + "0" + sep + "100" + sep +
             "-1" + sep + "A" + std::string(koniec);
    }
    return s;
}

TEST(Import, BadFilesGetAMessageNamingTheFaultAndGiveNothing) {
    struct Przypadek {
        const char* co;
        std::string plik, tresc;
        int wiersz;  // 0: the file as a whole
        const char* fragment;
    };
    std::string kolumny = zrodlo();
    kolumny.replace(kolumny.find("\t-1\tA\n"), 6, "\tA\n");
    std::string cudzyslow = zrodlo(';', "\r\n");
    cudzyslow.replace(cudzyslow.find("Ile to 4"), 3, "\"Ile");
    std::string podwojne = zrodlo();
    podwojne += "3\tIle to 3 razy jeden?\t3\t0\t100\t-1\tA\n";
    const std::vector<Przypadek> przypadki{
        {"a picture", "zdjecie.csv", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), 3,
         "plik binarny"},
        {"50 MB", "duzy.csv", std::string(50u << 20, 'a'), 0, "może mieć najwyżej 8,0 MB"},
        {"a line of 1 MB", "dlugi.tsv", zrodlo() + std::string(1u << 20, 'x') + "\n", 14,
         "może mieć najwyżej 16384"},
        {"a column missing", "kolumny.tsv", kolumny, 2, "wiersz ma 6 pól zamiast 7"},
        {"a quote left open", "cudzyslow.csv", cudzyslow, 5, "nie jest zamknięty"},
        {"a duplicate question", "podwojne.tsv", podwojne, 14,
         "to samo pytanie jest już w wierszu 4"},
        {"no header row", "bez.tsv", "1\tA?\ta\tb\tc\td\tA\n", 1, "nieznana kolumna"},
        {"a level without questions", "luka.tsv", zrodlo().substr(0, zrodlo().find("12\tIle")), 0,
         "poziom 12 nie ma ani jednego"},
        {"UTF-16 from a spreadsheet", "u16.csv", "\xFF\xFEp\0o\0", 1, "UTF-16"},
        {"empty", "pusty.csv", "", 0, "plik jest pusty"},
    };
    for (const Przypadek& p : przypadki) {
        const basetool::Imported im = basetool::import_file(p.tresc, p.plik, font());
        ASSERT_FALSE(im.problems.empty()) << p.co;
        // One fault may bring several problems, so the expected message may stand anywhere in the
        // list; its line is checked on that same entry.
        const auto it = std::find_if(im.problems.begin(), im.problems.end(), [&](const auto& x) {
            return x.message.find(p.fragment) != std::string::npos;
        });
        ASSERT_NE(it, im.problems.end()) << p.co << ": " << im.problems.front().message;
        EXPECT_EQ(it->line, p.wiersz) << p.co;
    }
}

TEST(Import, SpreadsheetFilesBecomeATabSeparatedSourceAndABase) {
    struct Przypadek {
        const char* co;
        std::string plik, tresc;
    };
    std::string cp1250 = zrodlo(';', "\r\n");
    // Only "Ile" is replaced, so the question becomes "Ile ąćę to 1 razy jeden?" once the three
    // bytes are read as Windows-1250.
    cp1250.replace(cp1250.find("Ile to 1 "), 3, "Ile \xB9\xE6\xEA");  // not UTF-8: Windows-1250
    std::string utf8 = "\xEF\xBB\xBF" + zrodlo(',', "\r\n");
    utf8.replace(utf8.find("Ile to 1 "), 3, "Ile ąćę");
    for (const Przypadek& p : std::vector<Przypadek>{{"Windows-1250, semicolons", "a.csv", cp1250},
                                                     {"UTF-8 with its mark, commas", "b.CSV", utf8},
                                                     {"tab-separated", "c.tsv", zrodlo()}}) {
        const basetool::Imported im = basetool::import_file(p.tresc, p.plik, font());
        EXPECT_TRUE(im.problems.empty()) << p.co << ": " << im.problems.front().message;
        // One header and twelve questions, whichever separator the file came with.
        ASSERT_EQ(im.source.size(), 13u) << p.co;
        EXPECT_EQ(im.source[0], "poziom\tpytanie\tA\tB\tC\tD\tpoprawna") << p.co;
        EXPECT_EQ(im.compiled.base.size(), 26u) << p.co;
        // The source read back gives the same questions.
        const basetool::Compiled again = basetool::compile(basetool::read_tsv(im.source), font());
        EXPECT_EQ(again.base, im.compiled.base) << p.co;
    }
}

TEST(Import, OneQuestionIsCheckedAmongTheOthersOfItsSet) {
    const basetool::Source s = basetool::parse_source(tk::split_lines(zrodlo()));
    basetool::Row r = s.rows[3];
    // Holds levels 1 to 3 only. The row under test is level 4, and including it would make it a
    // duplicate of itself.
    const std::vector<basetool::Row> inne(s.rows.begin(), s.rows.begin() + 3);
    EXPECT_TRUE(basetool::check_question(r, inne, font()).problems.empty());
    // One W more than the longest run that the helper gives for this width, so answer B is too
    // wide. The next line makes C equal to A.
    r.answers[1] = basetool_test::longest("W", basetool::kAnswerWidthBD) + "W";
    r.answers[2] = r.answers[0];
    // The row is now among the others as well, which adds the duplicate on level 4 to the two
    // faults in its answers. The checks below also fix the order of the three problems.
    const basetool::QuestionCheck q = basetool::check_question(r, {s.rows[0], r}, font());
    ASSERT_EQ(q.problems.size(), 3u);
    EXPECT_EQ(q.problems[0], "odpowiedzi A i C są takie same");
    EXPECT_TRUE(q.problems[1].starts_with("odpowiedź B ma ")) << q.problems[1];
    EXPECT_EQ(q.problems[2], "to samo pytanie jest już na poziomie 4");
    // The question is split in two at a space, and the lines are filled in even when problems were
    // found.
    EXPECT_EQ(q.line1 + " " + q.line2, r.text);
}

TEST(NazwyZestawow, OnlyNamesEveryFileSystemTakesAreSetNames) {
    for (const char* dobra : {"Wesele Ani i Tomka", "Historia, klasa 5 (2027)", "Żółć-ąę_1!"}) {
        EXPECT_FALSE(zestawy::blad_nazwy(dobra)) << dobra;
    }
    struct Zla {
        const char* nazwa;
        const char* fragment;
    };
    // Some names break more than one rule, and the fragment fixes which one is reported: ".."
    // gives the message about dots at the ends, "lpt9 " the one about its final space. Reserved
    // names count in any letter case and with an extension, as "Com1" and "nul.txt" show. "x\xC3"
    // ends in the middle of a UTF-8 character.
    for (const Zla& z :
         std::vector<Zla>{{"a/b", "znaku „/”"},
                          {"a\\b", "znaku „\\”"},
                          {"..", "zaczynać się ani kończyć kropką"},
                          {"a..b", "dwóch kropek"},
                          {"C:", "znaku „:”"},
                          {"CON", "Windows zastrzega"},
                          {"nul.txt", "Windows zastrzega"},
                          {"Com1", "Windows zastrzega"},
                          {"lpt9 ", "kończyć kropką ani spacją"},
                          {"", "pusta"},
                          {"tab\there", "znak sterujący"},
                          {"x\xC3", "UTF-8"},
                          {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "za długa"}}) {
        const auto b = zestawy::blad_nazwy(z.nazwa);
        // A refused name gives a message and a good one gives none, so this has to stop the test
        // before the message is dereferenced.
        ASSERT_TRUE(b) << z.nazwa;
        EXPECT_NE(b->find(z.fragment), std::string::npos) << z.nazwa << ": " << *b;
    }
    // Names that differ only in letter case are the same, including Polish letters, which folding
    // of ASCII alone would miss.
    EXPECT_TRUE(zestawy::ta_sama_nazwa("ŻÓŁW", "żółw"));
}

}  // namespace
