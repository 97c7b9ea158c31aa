// Sources as spreadsheets save them, the optional difficulty and topic columns, and what
// `statystyki` prints and reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basetool.h"
#include "questions/baza.h"
#include "questions/pytanie.h"
#include "questions/szyfer.h"
#include "tool_support.h"
#include "toolkit/cp1250.h"
#include "toolkit/textfile.h"

namespace {

using namespace basetool_test;

// One plain question per level with the given separator, as a spreadsheet writes them.
std::string plain_rows(char sep, const std::string& end = "\n") {
    // No field here holds a separator, a quote or a line break, so the rows need no quoting with
    // the separators used below. The level number in the text keeps the questions distinct.
    std::string s;
    for (int level = 1; level <= 12; ++level) {
        s += std::to_string(level) + sep + "Pytanie numer " + std::to_string(level) + "?" + sep +
             "jeden" + sep + "dwa" + sep + "trzy" + sep + "cztery" + sep + "C" + end;
    }
    return s;
}

// `end` closes the header as well, so that a CR LF file can use the same line ending from its
// first row on.
std::string header(char sep, const std::string& end = "\n") {
    return std::string("poziom") + sep + "pytanie" + sep + "A" + sep + "B" + sep + "C" + sep + "D" +
           sep + "poprawna" + end;
}

// Each form passes through sprawdz and zbuduj, and its base is compared line by line with the one
// built from tab-separated text. A field split wrongly, a cell's lines joined wrongly or a letter
// decoded wrongly would show up as a differing line.
TEST(Spreadsheet, CsvInEveryUsualFormBuildsTheSameBaseAsTheTabSeparatedSource) {
    // The same two tricky questions as tab-separated text: quotes, commas and semicolons in
    // fields, and a question typed over two lines of one cell.
    const std::string tsv =
        source({"1\tKto napisał \"Lalkę\", czyli powieść?\ta; b\t\"c\"\td, e\tf\tB",
                "2\tPytanie w dwóch wierszach komórki?\tą\tę\tó\tź\tD"});
    // Inside a quoted field a quote is doubled, so the third answer cell stands for the letter c
    // with its quotes. Here the field with a semicolon must be quoted and the one with a comma
    // need not be; in the comma form it is the other way round. The line break in the second
    // question must become one space to match the tab-separated text.
    const std::string semicolon_rows =
        "1;\"Kto napisał \"\"Lalkę\"\", czyli powieść?\";\"a; b\";\"\"\"c\"\"\";d, e;f;B\n"
        "2;\"Pytanie w dwóch\nwierszach komórki?\";ą;ę;ó;ź;D\n";
    // The CR LF inside the cell must also turn into a single space, with no stray CR left in the
    // question.
    const std::string comma_rows =
        "1,\"Kto napisał \"\"Lalkę\"\", czyli powieść?\",a; b,\"\"\"c\"\"\",\"d, e\",f,B\r\n"
        "2,\"Pytanie w dwóch\r\nwierszach komórki?\",ą,ę,ó,ź,D\r\n";
    std::string padded;  // every row with empty cells beyond the last column
    // Only the header and the plain rows can be padded line by line. Splitting the two-line record
    // this way would put the empty cells inside its quoted field, so the last two records are
    // written out below with their padding.
    for (const std::string& l : tk::split_lines(header(';') + plain_rows(';'))) {
        padded += l + ";;\n";
    }
    padded +=
        "1;\"Kto napisał \"\"Lalkę\"\", czyli powieść?\";\"a; b\";\"\"\"c\"\"\";d, e;f;B;;\n"
        "2;\"Pytanie w dwóch\nwierszach komórki?\";ą;ę;ó;ź;D;;\n";
    struct Case {
        const char* name;
        std::string csv;
    };
    // The byte order mark must not become part of the first column's name. No option names the
    // encoding, so the tool has to recognise Windows-1250 from the bytes. In the last case the
    // header has eight columns but the rows only seven fields, and the absent one counts as empty.
    const std::vector<Case> cases{
        {"semicolons", header(';') + plain_rows(';') + semicolon_rows},
        {"commas, CR LF, byte order mark",
         "\xEF\xBB\xBF" + header(',', "\r\n") + plain_rows(',', "\r\n") + comma_rows},
        {"Windows-1250", tk::utf8_to_cp1250(header(';') + plain_rows(';') + semicolon_rows)},
        {"tabs with quotes", header('\t') + plain_rows('\t') +
                                 "1\t\"Kto napisał \"\"Lalkę\"\", czyli powieść?\"\ta; b\t\"\"\"c"
                                 "\"\"\"\td, e\tf\tB\n2\t\"Pytanie w dwóch\nwierszach "
                                 "komórki?\"\tą\tę\tó\tź\tD\n"},
        {"empty cells beyond the columns and blank rows", padded + ";;;;;;;;\n;;;;;;;;\n"},
        {"short rows of a spreadsheet that leaves out empty cells at the end",
         "poziom;pytanie;A;B;C;D;poprawna;trudnosc\n" + plain_rows(';') + semicolon_rows},
    };
    Folder dir;
    ASSERT_EQ(run({"zbuduj", dir.file("a.tsv", tsv), "-o", dir / "tsv.pdm"}).status, 0);
    const Lines expected = tk::read_lines(dir / "tsv.pdm");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("arkusz.csv", c.csv);
        const auto check = run({"sprawdz", path});
        EXPECT_EQ(check.status, 0) << check.out;
        const auto built = run({"zbuduj", path, "-o", dir / "csv.pdm"});
        ASSERT_EQ(built.status, 0) << built.err;
        EXPECT_EQ(tk::read_lines(dir / "csv.pdm"), expected);
    }
}

TEST(Spreadsheet, EveryErrorInACsvNamesTheLineWhereItsRecordStarts) {
    // Lines 1-13 are the header and twelve questions; a record over lines 14-15 comes next.
    const std::string start = header(';') + plain_rows(';') + "1;\"Dwa\nwiersze?\";a;b;c;d;A\n";
    struct Case {
        const char* name;
        std::string csv;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"line numbers count the lines of a multi-line cell", start + "13;Co?;a;b;c;d;A\n",
         "16: poziom „13” jest poza zakresem"},
        {"quote never closed", start + "1;\"Co?;a;b;c;d;A\n1;Co?;a;b;c;d;A\n",
         "16: cudzysłów otwarty w tym wierszu nie jest zamknięty"},
        {"text after the closing quote", start + "1;\"Pan\" Tadeusz?;a;b;c;d;A\n",
         "16: pole 2: po cudzysłowie, który zamyka pole, stoi jeszcze tekst"},
        {"a separator inside an unquoted field", start + "1;Co? Tak; nie;a;b;c;d;A\n",
         "16: wiersz ma 8 pól zamiast 7 (pola oddziela średnik; średnik wewnątrz pola"},
        {"character the game cannot store", start + "1;Co?;a’b;b;c;d;A\n",
         "16: pole „odpowiedź A”: apostrof drukarski"},
        {"UTF-16", std::string("\xFF\xFEp\0o\0", 6), "1: plik jest zapisany w kodowaniu UTF-16"},
        {"no header row", ";;;\n# data: 2020 r;;\n", ": brak wiersza nagłówka"},
    };
    Folder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("arkusz.csv", c.csv);
        // An expected text that starts with a colon carries no line number, as when there is no
        // header to point to. The others get the colon between path and number here.
        const std::string want = path + (c.expected.front() == ':' ? "" : ":") + c.expected;
        const auto check = run({"sprawdz", path});
        EXPECT_EQ(check.status, 1);
        // sprawdz reports the fault in its normal output, while zbuduj below puts the same text in
        // its error output.
        EXPECT_NE(check.out.find(want), std::string::npos) << check.out;
        const auto built = run({"zbuduj", path, "-o", dir / "x.pdm"});
        EXPECT_EQ(built.status, 1);
        EXPECT_NE(built.err.find(want), std::string::npos) << built.err;
        EXPECT_FALSE(fs::exists(dir / "x.pdm"));
    }
}

// A source with the difficulty column: two estimates per level, the given rows added.
std::string rated(const std::vector<std::string>& extra, int flat_level = 0) {
    // This header spells the column trudność, while other sources in these tests write trudnosc;
    // the tool takes both.
    std::string s = "poziom\tpytanie\tA\tB\tC\tD\tpoprawna\ttrudność\ttemat\n";
    for (int level = 1; level <= 12; ++level) {
        for (int k = 0; k < 2; ++k) {
            // Falls from 95 by 6 points a level, except at `flat_level`, which repeats the last.
            const int base = 95 - 6 * (level == flat_level ? level - 2 : level - 1);
            // Level 1 has base 95, which gives 95,5 and 92,5; level 12 has base 29, which gives
            // 29,5 and 26,5. Sport fills levels 1 to 3, so it holds 6 of the 24 questions, or 25%.
            s += std::to_string(level) + "\tPytanie " + std::to_string(level) + "." +
                 std::to_string(k) + "?\tjeden\tdwa\ttrzy\tcztery\tC\t" +
                 std::to_string(base - 3 * k) + ",5\t" + (level <= 3 ? "sport" : "historia") + "\n";
        }
    }
    for (const std::string& e : extra) {
        s += e + "\n";
    }
    return s;
}

TEST(Difficulty, EstimatesAreCheckedShownAsACurveAndNeverStored) {
    Folder dir;
    // The column never reaches the base: the same questions without it build the same file.
    std::string without;
    for (const std::string& l : tk::split_lines(rated({}))) {
        // The inner rfind finds the last tab and the outer one the tab before it, so the cut drops
        // both difficulty and topic and leaves seven columns.
        without += l.substr(0, l.rfind('\t', l.rfind('\t') - 1)) + "\n";
    }
    ASSERT_EQ(run({"zbuduj", dir.file("a.tsv", rated({})), "-o", dir / "a.pdm"}).status, 0);
    ASSERT_EQ(run({"zbuduj", dir.file("b.tsv", without), "-o", dir / "b.pdm"}).status, 0);
    EXPECT_EQ(tk::read_lines(dir / "a.pdm"), tk::read_lines(dir / "b.pdm"));

    // The curve: per level the count, the median, the lowest and the highest estimate.
    const auto stats = run({"statystyki", dir / "a.tsv"});
    EXPECT_EQ(stats.status, 0) << stats.err;
    // With two estimates the median is their mean: (92,5 + 95,5) / 2 = 94,0 at level 1 and (26,5 +
    // 29,5) / 2 = 28,0 at level 12.
    for (const char* row : {"     1     2     94,0       92,5       95,5",
                            "    12     2     28,0       26,5       29,5"}) {
        EXPECT_NE(stats.out.find(row), std::string::npos) << stats.out;
    }
    // Topic shares, in the whole file and per level.
    EXPECT_NE(stats.out.find("sport" + std::string(20, ' ') + "6    25%  100  100  100    0"),
              std::string::npos)
        << stats.out;

    struct Case {
        const char* value;
        const char* expected;  // empty: accepted
    };
    // Both bounds are allowed, the decimal sign may be a comma or a point, and an empty cell means
    // no estimate. 99999999999 does not fit a 32-bit integer, yet it must be reported as out of
    // range and not as something other than a number.
    const std::vector<Case> cases{
        {"72", ""},
        {"72,5", ""},
        {"72.5", ""},
        {"72 %", ""},
        {"0", ""},
        {"100", ""},
        {"", ""},
        {"-1", "trudność „-1” jest poza zakresem: musi być od 0 do 100"},
        {"100,5", "trudność „100,5” jest poza zakresem"},
        {"99999999999", "trudność „99999999999” jest poza zakresem"},
        {"dużo", "trudność „dużo” nie jest liczbą; wpisz odsetek od 0 do 100"},
        {"7,", "trudność „7,” nie jest liczbą"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The final tab leaves the topic empty but keeps the row at nine fields, so only the
        // estimate can be at fault.
        const std::string path = dir.file(
            "c.tsv", rated({std::string("5\tInne pytanie?\ta\tb\tc\td\tA\t") + c.value + "\t"}));
        const auto r = run({"sprawdz", path});
        if (*c.expected == '\0') {
            EXPECT_EQ(r.status, 0) << r.out;
        } else {
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.out.find(path + ":26: " + c.expected), std::string::npos) << r.out;
        }
    }
}

TEST(Difficulty, ACurveThatDoesNotFallAndMissingEstimatesAreWarnedAbout) {
    Folder dir;
    // With flat_level 7, level 7 repeats the 65,5 and 62,5 of level 6. Both medians are then 64,0,
    // so an equal median is enough for the warning; it need not rise. The added row has an empty
    // estimate.
    const std::string path =
        dir.file("a.tsv", rated({"5\tBez oceny?\ta\tb\tc\td\tA\t\t"}, /*flat_level=*/7));
    const auto r = run({"sprawdz", path});
    EXPECT_EQ(r.status, 0) << r.out;
    for (const std::string want :
         {": ostrzeżenie: mediana trudności poziomu 7 (64,0 %) nie jest niższa niż poziomu 6 "
          "(64,0 %)",
          ": ostrzeżenie: 1 pytanie nie ma oceny trudności; wiersze 26"}) {
        EXPECT_NE(r.out.find(path + want), std::string::npos) << r.out;
    }
    // Level 8 has 53,5 and 50,5, a median of 52,0 and so below level 7. One flat step must not
    // cause a warning about the next level.
    EXPECT_EQ(r.out.find("poziomu 8"), std::string::npos) << r.out;
}

TEST(Statistics, SkippedQuestionsAreReportedAndFailTheCommand) {
    std::array<std::vector<baza::Pytanie>, 12> levels;
    for (std::size_t l = 0; l < 12; ++l) {
        levels[l].push_back({"Pytanie " + std::to_string(l), "", {"a", "b", "c", "d"}, "A"});
    }
    Lines plain = baza::zbuduj_plain(levels, "2026 r");
    // The line is replaced before the text is encrypted, so the damage is a question without
    // fields and not a broken cipher.
    plain[5] = "Pytanie bez pól";  // level 2's question
    Folder dir;
    tk::write_lines(dir / "baza.pdm", szyfer::szyfruj(plain));
    struct Case {
        std::string path;
        std::string expected;
    };
    // In the second source one row has level 13, which is out of range, and the other has six
    // fields instead of seven. The two cases also cover the singular and plural forms of the
    // message.
    const std::vector<Case> cases{
        {dir / "baza.pdm", "statystyki pominęły 1 pytanie"},
        {dir.file("a.tsv", source({"13\tCo?\ta\tb\tc\td\tA", "1\tCo?\ta\tb\tc\tA"})),
         "statystyki pominęły 2 pytania"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto r = run({"statystyki", c.path});
        // A skipped question fails the command but does not suppress the table: the count of
        // skipped ones goes to the error output and the figures still go to the normal one.
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("razem"), std::string::npos);  // the figures of the rest
    }
}

}  // namespace

namespace {

// One question a level with every optional column, the given row added.
std::string described(const std::string& extra) {
    std::string s =
        "poziom\tpytanie\tA\tB\tC\tD\tpoprawna\ttrudnosc\ttemat\trodzaj\tton\tocena\tzrodlo\n";
    const char* kinds[] = {"fakt", "nie", "cytat", "zagadka"};
    for (int level = 1; level <= 12; ++level) {
        // The remainder level % 4 picks both letter and kind: level 4 gives A and fakt, level 1
        // gives B and nie. Over twelve levels each letter and each kind comes up three times. The
        // estimate falls from 93 at level 1 to 16 at level 12. The answers are plain digits, so
        // these questions count among those with number answers.
        s += std::to_string(level) + "\tPytanie numer " + std::to_string(level) +
             "?\t1\t2\t3\t4\t" + std::string(1, "ABCD"[level % 4]) + "\t" +
             std::to_string(100 - 7 * level) + "\t" + (level % 2 ? "sport" : "codziennosc") + "\t" +
             kinds[level % 4] + "\t" + (level < 3 ? "lekki" : "zwykly") + "\t" +
             (level < 6 ? "powszechna" : "specjalistyczna") + "\tEncyklopedia PWN\n";
    }
    return s + extra;
}

TEST(Columns, KindToneRatingAndSourceAreCheckedCountedAndNeverStored) {
    struct Case {
        std::string row;
        const char* expected;  // empty: accepted
    };
    // This fills the first nine columns and ends with a tab, so a case supplies only rodzaj, ton,
    // ocena and zrodlo.
    const std::string start = "5\tInne pytanie?\ta\tb\tc\td\tA\t70\tinne\t";
    // Each refused row has a single wrong value, which ties the message to one column. Values are
    // matched exactly: Fakt is unknown although fakt is allowed.
    const std::vector<Case> cases{
        {start + "gra_slow\tlekki\tszkolna\tSłownik języka polskiego PWN", ""},
        {start + "\t\t\t", ""},  // every one of them may stay empty
        {start + "dowcip\tlekki\tszkolna\t",
         "nieznana wartość „dowcip” w kolumnie „rodzaj”; wpisz jedną z: fakt, nie, nie_pasuje, "
         "przyslowie, cytat, zagadka, gra_slow"},
        {start + "fakt\tzabawny\tszkolna\t",
         "nieznana wartość „zabawny” w kolumnie „ton”; wpisz jedną z: lekki, zwykly"},
        {start + "fakt\tlekki\tłatwa\t", "nieznana wartość „łatwa” w kolumnie „ocena”"},
        {start + "Fakt\tlekki\tszkolna\t", "nieznana wartość „Fakt” w kolumnie „rodzaj”"},
    };
    Folder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const std::string path = dir.file("a.tsv", described(c.row + "\n"));
        const auto r = run({"sprawdz", path});
        if (*c.expected == '\0') {
            EXPECT_EQ(r.status, 0) << r.out;
        } else {
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.out.find(path + ":14: " + c.expected), std::string::npos) << r.out;
        }
    }

    // None of the columns reaches the base.
    std::string plain = "poziom\tpytanie\tA\tB\tC\tD\tpoprawna\n";
    for (const std::string& l : tk::split_lines(described(""))) {
        // The header is left out because `plain` already starts with its own seven-column one.
        if (!l.starts_with("poziom")) {
            std::string s = l;
            // Each pass erases from the last tab to the end of the string, which removes one
            // column. Six passes bring thirteen columns down to seven.
            for (int k = 0; k < 6; ++k) {
                s.erase(s.rfind('\t'));
            }
            plain += s + "\n";
        }
    }
    ASSERT_EQ(run({"zbuduj", dir.file("a.tsv", described("")), "-o", dir / "a.pdm"}).status, 0);
    ASSERT_EQ(run({"zbuduj", dir.file("b.tsv", plain), "-o", dir / "b.pdm"}).status, 0);
    EXPECT_EQ(tk::read_lines(dir / "a.pdm"), tk::read_lines(dir / "b.pdm"));

    // The statistics: right letters among number answers, the curve of each topic, and the
    // shares of kinds and tones per level.
    const auto stats = run({"statystyki", dir / "a.tsv"});
    EXPECT_EQ(stats.status, 0) << stats.err;
    // Twelve number questions with the letters in turn give 3 of each, or 25%. A topic's curve
    // shows a dash at levels without a question on it, so sport and codziennosc alternate. The
    // lekki questions are those of levels 1 and 2, 2 of 12 or 17%; specjalistyczna covers levels 6
    // to 12, 7 of 12 or 58%.
    for (const std::string want : {
             "Odpowiedzi liczbowe (poprawna litera):",
             "     4      1     1 (100%)     0 (  0%)     0 (  0%)     0 (  0%)",
             "razem      12     3 ( 25%)     3 ( 25%)     3 ( 25%)     3 ( 25%)",
             "Krzywa trudności tematów (mediana na poziomach):",
             "codziennosc             -   86    -   72    -   58    -   44    -   30    -   16",
             "sport                  93    -   79    -   65    -   51    -   37    -   23    -",
             "Rodzaje pytań (udział w procentach):",
             "zagadka                  3    25%    0    0  100    0    0    0  100    0    0    0  "
             "100    0",
             "lekki                    2    17%  100  100    0    0    0    0    0    0    0    0  "
             "  0    0",
             "specjalistyczna          7    58%",
         }) {
        EXPECT_NE(stats.out.find(want), std::string::npos) << want << "\n" << stats.out;
    }
}

}  // namespace
