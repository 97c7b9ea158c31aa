/*
 * Tests the question-base tool from two sides: its line-breaking functions are called directly
 * with a measuring function, and its commands are run with arguments and input, then judged by
 * exit status, output and the files they leave. Sources with tab-separated columns are built into
 * enciphered bases and read back with the game's own code, which must return the fields that went
 * in. Other tests damage a source or a base and look for the file, the line and part of the Polish
 * message. Status 0 means success, 1 bad data or files, 2 a wrong call.
 */
#include "basetool.h"
#include "tool_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "questions/baza.h"
#include "questions/pytanie.h"
#include "questions/szyfer.h"
#include "toolkit/cp1250.h"
#include "toolkit/sdl/ttf_text.h"
#include "toolkit/textfile.h"

namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;
using namespace basetool_test;

// Ten pixels per character: easy widths to reason about, and no narrower than any real glyph.
int ten_per_char(std::string_view t) {
    // Counts code points, not bytes, so "ż" is 10 pixels wide although it takes two bytes in
    // UTF-8.
    return 10 * static_cast<int>(basetool::code_points(t));
}

TEST(Wrap, BalancedBreakThatKeepsPolishTypesettingRules) {
    struct Case {
        const char* text;
        int width;
        const char* line1;
        const char* line2;
    };
    // The first case breaks into 70 and 70 pixels, where the other breaks would give 40 and 100 or
    // the reverse. "aaa bbb" at width 30 shows that a line may fill the width exactly. In the last
    // case the quoted phrase with its question mark needs 210 pixels of 150, so it has to be
    // split, into lines of 140 and 90.
    const std::vector<Case> cases{
        {"aaaa bb cc dddd", 1000, "aaaa bb", "cc dddd"},
        {"ab bbbbbbbb c", 1000, "ab", "bbbbbbbb c"},  // equals: the first break
        {"jedno", 1000, "jedno", ""},
        {"aaa bbb", 30, "aaa", "bbb"},
        // A one-letter word never ends the first line, in either case.
        {"Ile wynosi w przybliżeniu pi?", 1000, "Ile wynosi", "w przybliżeniu pi?"},
        {"Kto dowodził Polakami i Litwinami Z nad Wisły?", 1000, "Kto dowodził Polakami",
         "i Litwinami Z nad Wisły?"},
        {"Kto dał A przybliżeniu pi?", 1000, "Kto dał", "A przybliżeniu pi?"},
        // A number stays with the word after it, Roman numerals and thousands too.
        {"Co zbudowano z 1138 roku cegieł?", 1000, "Co zbudowano", "z 1138 roku cegieł?"},
        {"Ile kosztuje dziś 2 bochenki?", 1000, "Ile kosztuje", "dziś 2 bochenki?"},
        {"Co wydarzyło się w XIX wieku tutaj?", 1000, "Co wydarzyło się", "w XIX wieku tutaj?"},
        {"Który rok ma 1 000 dni ziemskich?", 1000, "Który rok ma", "1 000 dni ziemskich?"},
        // A number before punctuation may end the line.
        {"Kiedy 1410, czyli dawno temu?", 1000, "Kiedy 1410,", "czyli dawno temu?"},
        // A quoted phrase stays whole where that fits, and is split where it must be.
        {"Co znaczy \"mieć muchy w nosie\"?", 1000, "Co znaczy", "\"mieć muchy w nosie\"?"},
        {"Co \"mieć muchy w nosie\"?", 150, "Co \"mieć muchy", "w nosie\"?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto w = basetool::wrap_question(c.text, ten_per_char, c.width);
        // The result is empty when the question is refused, so this must stop the test before w is
        // dereferenced.
        ASSERT_TRUE(w);
        EXPECT_EQ(w->first, c.line1);
        EXPECT_EQ(w->second, c.line2);
    }
    using Status = basetool::QuestionBreak::Status;
    struct Refused {
        std::string text;
        int width;
        Status status;
    };
    // TooWide means that no break fits at all. BreaksRules means that one fits but a typesetting
    // rule forbids it: "aaa / w bbbbb" would keep the rule, yet its second line needs 70 pixels of
    // 50.
    const std::vector<Refused> refused{
        {"aaaa bbb", 30, Status::TooWide},
        {"aaaa", 30, Status::TooWide},
        {"aaa w bbbbb", 50, Status::BreaksRules},  // only "aaa w / bbbbb" fits
        {"bb 12 ccccc", 50, Status::BreaksRules},  // only "bb 12 / ccccc" fits
        {std::string(100, 'a'), 100, Status::FarTooLong},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.text);
        // Both functions must agree: one gives no lines, the other gives the reason.
        EXPECT_FALSE(basetool::wrap_question(r.text, ten_per_char, r.width));
        EXPECT_EQ(basetool::break_question(r.text, ten_per_char, r.width).status, r.status);
    }
}

// A question of 20,000 words is refused without measuring it, and one just short of the limit
// is broken with a number of measurements linear in its words (not one per pair of them).
TEST(Wrap, LongQuestionsCostLinearWork) {
    std::size_t calls = 0;
    std::size_t measured = 0;
    // Counts the calls and also the bytes handed over, because a few calls on very long pieces
    // would be costly too.
    const basetool::Measure counting = [&](std::string_view t) {
        ++calls;
        measured += t.size();
        return ten_per_char(t);
    };
    std::string huge;
    for (int i = 0; i < 20000; ++i) {
        huge += "słowo ";
    }
    EXPECT_EQ(basetool::break_question(huge, counting, basetool::kQuestionWidth).status,
              basetool::QuestionBreak::Status::FarTooLong);
    EXPECT_EQ(calls, 0u);
    std::string longest_allowed;
    // Adds words while the text still fits the limit, which is two lines filled with the narrowest
    // glyph. One more "ab " would pass it and be refused unmeasured.
    while (basetool::code_points(longest_allowed + "ab ") <=
           2 * (basetool::kQuestionWidth / basetool::kNarrowestGlyph)) {
        longest_allowed += "ab ";
    }
    basetool::break_question(longest_allowed, counting, basetool::kQuestionWidth);
    // The bound is 40 measured bytes for each byte of text. Measuring every pair of words would
    // grow with the square of the length and pass it. The status is not checked, since only the
    // cost matters here.
    EXPECT_LT(measured, 40 * longest_allowed.size());
}

// The refusal without measuring relies on every storable character being at least
// kNarrowestGlyph pixels wide in the game's font.
TEST(Wrap, NoStorableCharacterIsNarrowerThanTheAssumedMinimum) {
    for (int b = 0x20; b <= 0xFF; ++b) {
        // Bytes the cipher cannot hold never get into a base, so their widths do not matter.
        if (!szyfer::obslugiwany(static_cast<unsigned char>(b))) {
            continue;
        }
        const std::string one = tk::cp1250_to_utf8(std::string(1, static_cast<char>(b)));
        std::string many;
        // A hundred copies are measured together, so that rounding a single width cannot hide a
        // glyph slightly below the minimum.
        for (int i = 0; i < 100; ++i) {
            many += one;
        }
        EXPECT_GE(font()(many), 100 * basetool::kNarrowestGlyph) << one;
    }
}

TEST(Build, EveryTrickyFieldComesBackFromTheGameReader) {
    // The longest question that fits: two full lines of "Wam" words.
    const std::string half = longest("Wam ", basetool::kQuestionWidth);
    // The space at the end of the first half is where the line breaks. The second half loses its
    // last character, so the question does not end in a space.
    const std::string longest_question = half + half.substr(0, half.size() - 1);
    const std::string widest_ac = longest("W", basetool::kAnswerWidthAC);
    const std::string widest_bd = longest("M", basetool::kAnswerWidthBD);
    struct Expected {
        int level;
        std::string pyt1, pyt2;
        std::array<std::string, 4> answers;
        std::string correct;
    };
    // Answer C of the second question is answer A with a dot added, because two equal answers in
    // one question are refused.
    const std::vector<Expected> expected{
        {1,
         "Zażółć gęślą jaźń -",
         "czy to \"polskie\" litery?",
         {"ZAŻÓŁĆ", "GĘŚLĄ", "JAŹŃ", "żółw"},
         "A"},
        {2, "Słowo?", "", {widest_ac, widest_bd, widest_ac + ".", "x"}, "D"},
        {3,
         half.substr(0, half.size() - 1),
         half.substr(0, half.size() - 1),
         {"(a)", "[b]", "{c}", "<d> | @ $ % ^ & * _ + = ; : , . / \\ !"},
         "B"},
    };
    // Columns in another order, a BOM, CR LF ends, comments, spaces around fields.
    std::string src = "\xEF\xBB\xBF# źródło\r\n# data: 2001-02-03 r\r\n";
    src += "poprawna\tpoziom\tA\tB\tC\tD\tpytanie\r\n\r\n";
    // The spaces around the first answer and the double space inside the question must not reach
    // the base: the expected fields have neither.
    src += "A\t1\t ZAŻÓŁĆ \tGĘŚLĄ\tJAŹŃ\tżółw\tZażółć gęślą  jaźń - czy to \"polskie\" litery?\r\n";
    src += "D\t2\t" + widest_ac + "\t" + widest_bd + "\t" + widest_ac + ".\tx\tSłowo?\r\n";
    src +=
        "B\t3\t(a)\t[b]\t{c}\t<d> | @ $ % ^ & * _ + = ; : , . / \\ !\t" + longest_question + "\r\n";
    // A level without a question makes the whole source invalid, so levels 4 to 12 get one each.
    for (int level = 4; level <= 12; ++level) {
        src += "C\t" + std::to_string(level) + "\tjeden\tdwa\ttrzy\tcztery\tPoziom " +
               std::to_string(level) + "?\r\n";
    }
    Folder dir;
    const auto r = run({"zbuduj", dir.file("a.tsv", src), "-o", dir / "pytania.pdm"});
    ASSERT_EQ(r.status, 0) << r.err;

    const Lines base = tk::read_lines(dir / "pytania.pdm");
    const baza::Naglowek header = baza::wczytaj2(base);
    ASSERT_EQ(header.blad, "");
    // The date comes from the "# data:" comment in the source, as no option gives one. The total
    // below is 3 tricky questions plus 9 fillers.
    EXPECT_EQ(header.pytanka[0], "2001-02-03 r");
    EXPECT_EQ(header.pytanka[1], "12");
    const auto counts = baza::liczba_pytan(header.pytanka);
    ASSERT_TRUE(counts);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.level);
        // Each level holds one question, so its index within the level is 0. The call returns
        // either a question or something else, and the assert must come before std::get, which
        // would throw.
        const auto q = baza::stworzpytanie(base, *counts, e.level, 0);
        ASSERT_TRUE(std::holds_alternative<baza::Pytanie>(q));
        const auto& p = std::get<baza::Pytanie>(q);
        EXPECT_EQ(tk::cp1250_to_utf8(p.pyt1), e.pyt1);
        EXPECT_EQ(tk::cp1250_to_utf8(p.pyt2), e.pyt2);
        for (std::size_t a = 0; a < 4; ++a) {
            EXPECT_EQ(tk::cp1250_to_utf8(p.odpowiedzi[a]), e.answers[a]);
        }
        EXPECT_EQ(p.poprawna, e.correct);
    }
    // The longest question is really at the edge: one more letter does not fit.
    const auto one_more = run(
        {"sprawdz", dir.file("b.tsv", source({"1\t" + longest_question + "m\ta\tb\tc\td\tA"}))});
    EXPECT_EQ(one_more.status, 1);
    EXPECT_NE(one_more.out.find("nie mieści się w dwóch wierszach"), std::string::npos)
        << one_more.out;
}

struct BadSource {
    const char* name;
    std::string content;
    std::string expected;  // "LINE: fragment" or ": fragment" for the whole file
};

TEST(Check, EveryBadSourceIsReportedWithItsLine) {
    // One letter more than the longest run that fits, so each of these is too wide by the smallest
    // step.
    const std::string wide_a = longest("W", basetool::kAnswerWidthAC) + "W";
    const std::string wide_b = longest("W", basetool::kAnswerWidthBD) + "W";
    const std::string too_wide = longest("W", basetool::kQuestionWidth) + "W";
    const std::vector<BadSource> cases{
        {"apostrophe", source({"1\tIt's?\ta\tb\tc\td\tA"}), "14: pole „pytanie”: apostrof (')"},
        {"typographic quote", source({"1\tCo?\t„a”\tb\tc\td\tA"}),
         "14: pole „odpowiedź A”: cudzysłów drukarski („)"},
        {"typographic dash", source({"1\tCo?\ta\tb – c\tc\td\tA"}),
         "14: pole „odpowiedź B”: kreska drukarska (–)"},
        {"foreign letter", source({"1\tCafé?\ta\tb\tc\td\tA"}),
         "14: pole „pytanie”: litera „é” spoza polskiego"},
        {"tilde", source({"1\tCo?\ta\tb\tc\t~d\tA"}), "14: pole „odpowiedź D”: tylda (~)"},
        {"hash", source({"1\tNr #1?\ta\tb\tc\td\tA"}), "14: pole „pytanie” zawiera znak „#”"},
        {"empty field", source({"1\tCo?\ta\t\tc\td\tA"}), "14: pole „odpowiedź B” jest puste"},
        {"letter E", source({"1\tCo?\ta\tb\tc\td\tE"}),
         "14: poprawna odpowiedź „E” musi być jedną z liter"},
        {"lower-case letter", source({"1\tCo?\ta\tb\tc\td\tb"}), "14: poprawna odpowiedź „b”"},
        {"equal answers", source({"1\tCo?\ta\tb\ta\td\tA"}), "14: odpowiedzi A i C są takie same"},
        {"duplicate", source({"1\tPytanie numer 5?\ta\tb\tc\td\tA"}),
         "14: to samo pytanie jest już w wierszu 6"},
        {"level 13", source({"13\tCo?\ta\tb\tc\td\tA"}),
         "14: poziom „13” jest poza zakresem: musi być od 1 do 12"},
        {"level 0", source({"0\tCo?\ta\tb\tc\td\tA"}), "14: poziom „0” jest poza zakresem"},
        {"level -1", source({"-1\tCo?\ta\tb\tc\td\tA"}), "14: poziom „-1” jest poza zakresem"},
        {"level beyond any int", source({"99999999999\tCo?\ta\tb\tc\td\tA"}),
         "14: poziom „99999999999” jest poza zakresem"},
        {"level word", source({"pięć\tCo?\ta\tb\tc\td\tA"}),
         "14: poziom „pięć” nie jest liczbą; wpisz liczbę od 1 do 12"},
        {"level with a fraction", source({"1,5\tCo?\ta\tb\tc\td\tA"}),
         "14: poziom „1,5” nie jest liczbą"},
        {"missing level", source({}, 7), ": poziom 7 nie ma ani jednego pytania"},
        {"too few columns", source({"1\tCo?\ta\tb\tc\tA"}), "14: wiersz ma 6 pól zamiast 7"},
        {"tab inside a field", source({"1\tCo?\ta\tb\tc\td\td2\tA"}),
         "14: wiersz ma 8 pól zamiast 7"},
        {"unknown column", "poziom\tpytanie\tA\tB\tC\tD\tpoprawna\tuwagi\n",
         "1: nieznana kolumna „uwagi”"},
        {"missing column", "poziom\tpytanie\tA\tB\tC\tpoprawna\n",
         "1: w wierszu nagłówka brakuje kolumny „D”"},
        {"no header row", "# tylko komentarz\n", ": brak wiersza nagłówka"},
        {"not UTF-8", source({"1\tCo\xB3?\ta\tb\tc\td\tA"}), "14: wiersz nie jest tekstem UTF-8"},
        {"binary",
         std::string("\x7F"
                     "ELF\0\0\1",
                     7),
         "1: wiersz zawiera bajt zerowy"},
        {"question too wide", source({"1\t" + too_wide + " " + too_wide + "\ta\tb\tc\td\tA"}),
         "14: pytanie nie mieści się w dwóch wierszach po 617 px"},
        {"answer A too wide", source({"1\tCo?\t" + wide_a + "\tb\tc\td\tA"}), "14: odpowiedź A ma"},
        {"answer D too wide for its box", source({"1\tCo?\ta\tb\tc\t" + wide_b + "\tA"}),
         "14: odpowiedź D ma"},
        {"bad date", "# data: 16.12.2026\n" + source({}), "1: data „16.12.2026” może zawierać"},
    };
    Folder dir;
    for (const BadSource& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("zrodlo.tsv", c.content);
        const auto r = run({"sprawdz", path});
        EXPECT_EQ(r.status, 1);
        // A fault in a row reads "path:14: text", one in the whole file "path: text". The expected
        // string brings its own colon only in the second form.
        const std::string want = path + (c.expected.front() == ':' ? "" : ":") + c.expected;
        EXPECT_NE(r.out.find(want), std::string::npos) << r.out;
        // zbuduj refuses the same source and writes nothing.
        const auto b = run({"zbuduj", path, "-o", dir / "x.pdm"});
        EXPECT_EQ(b.status, 1);
        EXPECT_NE(b.err.find(want), std::string::npos) << b.err;
        EXPECT_FALSE(fs::exists(dir / "x.pdm"));
        // If the check above failed, the file would still be there and make the later cases fail
        // as well.
        fs::remove(dir / "x.pdm");
    }
    // A clean source passes, and B/D answers are held to their narrower box.
    EXPECT_EQ(run({"sprawdz", dir.file("ok.tsv", source({}))}).status, 0);
    const std::string b_only_ac = longest("W", basetool::kAnswerWidthAC);
    // If both boxes held equally many letters, this answer would fit in the narrower one too and
    // there would be nothing to refuse.
    if (font()(b_only_ac) > basetool::kAnswerWidthBD) {
        EXPECT_EQ(
            run({"sprawdz", dir.file("b.tsv", source({"1\tCo?\ta\t" + b_only_ac + "\tc\td\tA"}))})
                .status,
            1);
    }
}

TEST(Show, RoundTripsThroughTheSource) {
    Folder dir;
    const std::string src =
        source({"3\tDrugie pytanie poziomu trzeciego, nieco dłuższe od "
                "innych, żeby podział miał znaczenie?\tą\tę\tó\tź\tD"});
    ASSERT_EQ(
        run({"zbuduj", dir.file("a.tsv", src), "-o", dir / "a.pdm", "--data", "1999 r"}).status, 0);
    const auto shown = run({"pokaz", dir / "a.pdm"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    // The date line with its line end takes 15 characters; the 16th is the first letter of the
    // header row.
    EXPECT_EQ(shown.out.substr(0, 16), "# data: 1999 r\np");
    ASSERT_EQ(run({"zbuduj", dir.file("b.tsv", shown.out), "-o", dir / "b.pdm"}).status, 0);
    // The second build gets no --data option, so equal files also show that the date travels
    // through the printed source.
    EXPECT_EQ(tk::read_lines(dir / "a.pdm"), tk::read_lines(dir / "b.pdm"));

    const auto level3 = run({"pokaz", dir / "a.pdm", "--poziom", "3"});
    // The long question is stored as two lines of text and has to come back as one field with a
    // single space at the break.
    EXPECT_EQ(level3.out,
              join({"# data: 1999 r", kHeader, "3\tPytanie numer 3?\tjeden\tdwa\ttrzy\tcztery\tC",
                    "3\tDrugie pytanie poziomu trzeciego, nieco dłuższe od innych, "
                    "żeby podział miał znaczenie?\tą\tę\tó\tź\tD"}));

    const auto stats = run({"statystyki", dir / "a.pdm"});
    EXPECT_EQ(stats.status, 0);
    // Level 3 has two questions, answered C and D, so A and B show 0% and the other two 50% each.
    EXPECT_NE(stats.out.find("     3      2     0 (  0%)     0 (  0%)     1 ( 50%)     1 ( 50%)"),
              std::string::npos)
        << stats.out;
}

// A built base, enciphered, from plain lines.
Lines plain_base(const std::array<int, 12>& counts) {
    std::array<std::vector<baza::Pytanie>, 12> levels;
    for (std::size_t l = 0; l < 12; ++l) {
        for (int n = 0; n < counts[l]; ++n) {
            // The numbers keep the questions distinct and show their level: 100 is the first
            // question of level 2, counting levels from zero in the code.
            levels[l].push_back(
                {"Pytanie " + std::to_string(l * 100 + n), "", {"a", "b", "c", "d"}, "A"});
        }
    }
    // These lines are still readable, so a test can damage a field first and encipher the result
    // afterwards.
    return baza::zbuduj_plain(levels, "2026 r");
}

TEST(Check, DamagedBasesAreReported) {
    std::array<int, 12> ones{};
    ones.fill(1);
    const Lines good = szyfer::szyfruj(plain_base(ones));
    struct Case {
        const char* name;
        Lines base;
        std::string expected;
    };
    Lines unknown_pair = good;
    // Inserted after six characters, which are three whole pairs, so the length stays even and the
    // bad pair begins at position 7.
    unknown_pair[5] = unknown_pair[5].substr(0, 6) + "''" + unknown_pair[5].substr(6);
    Lines total = plain_base(ones);
    total[1] = "13";
    Lines too_small = plain_base(ones);
    too_small.insert(too_small.end(), "Zgubione # pytanie# a# b# c# d# A");
    Lines count_off = plain_base(ones);
    count_off[2] = "2";
    Lines huge_count = plain_base(ones);
    huge_count[2] = "99999999999";
    Lines negative_count = plain_base(ones);
    negative_count[4] = "-1";
    Lines no_hash = plain_base(ones);
    no_hash[7] = "Pytanie bez pól";
    Lines letter = plain_base(ones);
    letter[9] += " ";
    const std::vector<Case> cases{
        {"unknown pair", unknown_pair, "6: wiersz jest uszkodzony: para „''” na pozycji 7"},
        {"odd length",
         [&] {
             Lines l = good;
             l[3] += "x";
             return l;
         }(),
         "4: wiersz ma nieparzystą liczbę znaków"},
        {"stray byte",
         [&] {
             Lines l = good;
             // The space also makes the length odd, but the report must name the foreign byte,
             // which tells the user more.
             l[3] += " ";
             return l;
         }(),
         "4: wiersz zawiera bajt 0x20"},
        {"total", szyfer::szyfruj(total),
         "2: nagłówek podaje 13 pytań razem, a poziomy mają ich 12"},
        {"question after the last", szyfer::szyfruj(too_small), "27: po ostatnim pytaniu"},
        {"count too large", szyfer::szyfruj(count_off),
         "6: tu gra szuka liczby pytań poziomu 2, a znajduje „Pytanie 100 # # a# b# c# d# A”"},
        {"count beyond any int", szyfer::szyfruj(huge_count),
         "3: liczba pytań poziomu 1 „99999999999” jest poza zakresem"},
        {"negative count", szyfer::szyfruj(negative_count),
         "5: liczba pytań poziomu 2 „-1” jest poza zakresem"},
        {"no hash", szyfer::szyfruj(no_hash),
         "8: wiersz nie daje się rozłożyć na pytanie 1. "
         "poziomu 3 (w grze: Błąd nr #005!"},
        {"letter with a space", szyfer::szyfruj(letter), "10: poprawna odpowiedź „A ”"},
        {"header", Lines(good.begin(), good.begin() + 9), ": Nie można odczytać pliku z pytaniami"},
        {"empty", {}, ": plik jest pusty"},
    };
    Folder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / "baza.pdm";
        tk::write_lines(path, c.base);
        const auto r = run({"sprawdz", path});
        EXPECT_EQ(r.status, 1);
        const std::string want = path + (c.expected.front() == ':' ? "" : ":") + c.expected;
        EXPECT_NE(r.out.find(want), std::string::npos) << r.out;
        // A count such as 99999999999 is a number that is too large, so the report must not also
        // say that it is not a number.
        EXPECT_EQ(r.out.find("poza zakresem") != std::string::npos &&
                      r.out.find("nie jest liczbą") != std::string::npos,
                  false)
            << r.out;
        // pokaz reads what the game reads; a stray space after the letter is no damage to it.
        EXPECT_EQ(run({"pokaz", path}).status,
                  c.name == std::string("letter with a space") ? 0 : 1);
    }
    // The undamaged base must pass, or the refusals above could come from something all the bases
    // share.
    tk::write_lines(dir / "dobra.pdm", good);
    EXPECT_EQ(run({"sprawdz", dir / "dobra.pdm"}).status, 0);
}

TEST(CommandLine, BadCallsAndMissingFilesGetAMessage) {
    Folder dir;
    struct Case {
        Lines args;
        int status;
        const char* fragment;
    };
    // The files named with --poziom do not exist, yet the status is 2 and not 1: a wrong option is
    // reported before the file is opened. "brak/x.pdm" lies in a folder that is not there, so the
    // source is good and only the writing fails.
    const std::vector<Case> cases{
        {{}, 2, "Użycie:"},
        {{"nieznane"}, 2, "nieznane polecenie „nieznane”"},
        {{"zbuduj", "a.tsv"}, 2, "użycie: dukatowo-baza zbuduj"},
        {{"zbuduj", dir / "brak.tsv", "-o", dir / "x.pdm"}, 1, "Nie ma pliku"},
        {{"zbuduj", dir.file("a.tsv", source({})), "-o", dir / "x.pdm", "--data", "16.12"},
         2,
         "--data może zawierać tylko"},
        {{"zbuduj", dir.file("a.tsv", source({})), "-o", dir / "brak/x.pdm"},
         1,
         "Nie można zapisać pliku"},
        {{"sprawdz", dir / "brak.pdm"}, 1, "Nie ma pliku"},
        {{"sprawdz", dir / ""}, 1, "jest katalogiem"},
        {{"pokaz", dir / "brak.pdm"}, 1, "Nie ma pliku"},
        {{"pokaz", "x.pdm", "--poziom", "13"}, 2, "--poziom „13” jest poza zakresem"},
        {{"pokaz", "x.pdm", "--poziom", "-1"}, 2, "--poziom „-1” jest poza zakresem"},
        {{"pokaz", "x.pdm", "--poziom", "99999999999"}, 2, "--poziom „99999999999” jest poza"},
        {{"pokaz", "x.pdm", "--poziom", "trzy"}, 2, "--poziom wymaga liczby od 1 do 12"},
        {{"statystyki"}, 2, "użycie: dukatowo-baza statystyki"},
        {{"szyfruj", "--latin2"}, 2, "zna tylko opcję --utf8"},
    };
    for (const Case& c : cases) {
        const auto r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.fragment;
        // Faults in a base go to the standard output and wrong calls to the error output, so both
        // are searched.
        EXPECT_NE((r.out + r.err).find(c.fragment), std::string::npos) << r.out << r.err;
    }
    EXPECT_EQ(run({"--help"}).status, 0);
}

TEST(Filters, EncipherAndDecipherAnyGameFile) {
    const std::string plain = "Zażółć gęślą jaźń\r\n1\r\n\r\nMILION zł\r\n";
    // The cipher works on Windows-1250 bytes; without --utf8 the input must already be in that
    // form.
    const std::string cp = tk::utf8_to_cp1250(plain);
    const auto enc = run({"szyfruj"}, cp);
    ASSERT_EQ(enc.status, 0) << enc.err;
    EXPECT_EQ(enc.out, join(szyfer::szyfruj(tk::split_lines(cp)), "\r\n"));
    EXPECT_EQ(run({"odszyfruj"}, enc.out).out, cp);
    // The option only converts before enciphering, so the result equals that of the converted
    // input.
    EXPECT_EQ(run({"szyfruj", "--utf8"}, plain).out, enc.out);
    // Text printed as UTF-8 ends its lines with LF, while the Windows-1250 output above keeps CR
    // LF.
    EXPECT_EQ(run({"odszyfruj", "--utf8"}, enc.out).out, "Zażółć gęślą jaźń\n1\n\nMILION zł\n");

    // What the cipher cannot hold is named, dropped, and makes the status non-zero.
    const auto lost = run({"szyfruj", "--utf8"}, "ok\nit's\n");
    EXPECT_EQ(lost.status, 1);
    // The apostrophe is gone, but the rest of its line and the other line survive.
    EXPECT_EQ(run({"odszyfruj"}, lost.out).out, "ok\r\nits\r\n");
    EXPECT_NE(lost.err.find("wejście:2: pominięto znak: apostrof (')"), std::string::npos)
        << lost.err;
    // Three letters take six characters when enciphered, so the unknown pair starts at 7. What
    // comes before it is kept and the rest of the line is dropped.
    const auto damaged = run({"odszyfruj"}, szyfer::szyfruj_linie("abc") + "''xx\n");
    EXPECT_EQ(damaged.status, 1);
    EXPECT_EQ(damaged.out, "abc\r\n");
    EXPECT_NE(damaged.err.find("wejście:1: wiersz jest uszkodzony od znaku 7"), std::string::npos);
    EXPECT_EQ(run({"szyfruj", "--utf8"}, "\xFF\n").status, 1);
}

}  // namespace

namespace {

// Random bytes and randomly damaged bases through every command: a message, never a crash.
TEST(Robustness, RandomAndDamagedFilesNeverCrashTheTool) {
    std::array<int, 12> counts{};
    counts.fill(2);
    const std::string good = join(szyfer::szyfruj(plain_base(counts)), "\r\n");
    // The fixed seed gives the same inputs on each run with the same library, so a failure can be
    // repeated.
    std::mt19937 gen(1216);
    std::uniform_int_distribution<int> byte(0, 255);
    Folder dir;
    for (int i = 0; i < 150; ++i) {
        std::string content = good;
        if (i % 2 == 0) {
            // Even rounds use random bytes alone, from 0 to 255 * 4 = 1020 of them, so an empty
            // file can occur.
            content.resize(static_cast<std::size_t>(byte(gen)) * 4);
            for (char& c : content) {
                c = static_cast<char>(byte(gen));
            }
        } else {
            for (int k = 0; k < 1 + i % 5; ++k) {
                // Odd rounds change one to five bytes of a good base. The index is at most 255 * 4
                // + 255 = 1275, and the remainder keeps it inside the content.
                content[static_cast<std::size_t>(byte(gen) * 4 + byte(gen)) % content.size()] =
                    static_cast<char>(byte(gen));
            }
        }
        // The same bytes are tried under three endings, so the result must hold whatever the name
        // suggests.
        for (const char* name : {"x.pdm", "x.tsv", "x.csv"}) {
            const std::string path = dir.file(name, content);
            for (const Lines& args :
                 {Lines{"sprawdz", path}, Lines{"pokaz", path}, Lines{"statystyki", path}}) {
                const auto r = run(args);
                // Both 0 and 1 are accepted, because a changed byte may leave a file readable. 2
                // would mean that the call itself was refused.
                EXPECT_LE(r.status, 1);
            }
        }
        EXPECT_LE(run({"odszyfruj", "--utf8"}, content).status, 1);
        EXPECT_LE(run({"szyfruj", "--utf8"}, content).status, 1);
        EXPECT_LE(run({"szyfruj"}, content).status, 1);
    }
}

}  // namespace
