// Warnings of `sprawdz`: give-aways, the longest-answer tell, numbers leaning to the middle,
// templates, repeated facts, ratings and stored line breaks.
#include <gtest/gtest.h>

#include <algorithm>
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
using basetool::Problem;
using basetool::Row;

// Builds a row the way a source file would give it: the text is whole and no stored line break is
// set. Topic, kind, rating and difficulty keep their defaults, so a test that needs one sets it
// afterwards. Level 1 is the default; pass another when shares are counted per level.
Row row(int line, const std::string& text, std::array<std::string, 4> answers,
        const std::string& correct, int level = 1) {
    Row r;
    r.line = line;
    r.level = level;
    r.text = text;
    r.answers = std::move(answers);
    r.correct = correct;
    return r;
}

std::vector<std::string> messages(const std::vector<Row>& rows) {
    std::vector<std::string> out;
    for (const Problem& p : basetool::find_warnings(rows, font(), false)) {
        out.push_back(std::to_string(p.line) + ": " + p.message);
    }
    return out;
}

TEST(Warnings, AQuestionThatGivesAwayItsOwnAnswer) {
    struct Case {
        Row question;
        bool warned;
    };
    // The pairs lie close to the limit on either side. "ostatnie" and "ostatki" share the stem
    // "ostat" and count, while "30" against "trzydziestoletnia" counts only because the numeral
    // word is read as a number; with "31" as the right answer the same question is silent.
    const std::vector<Case> cases{
        // Word stems with case and diacritics folded.
        {row(1, "Jak nazywają się ostatnie dni karnawału?",
             {"andrzejki", "zaduszki", "mikołajki", "ostatki"}, "D"),
         true},
        {row(1, "Gdzie odbywały się starożytne igrzyska olimpijskie?",
             {"w Atenach", "w Delfach", "w Olimpii", "w Sparcie"}, "C"),
         true},
        {row(1, "Co wyrosło z ZIARNA ŻÓŁTEGO?", {"Żółte", "Czerwone", "Zielone", "Białe"}, "A"),
         true},
        // A numeral word and the number it names.
        {row(1, "Ile lat trwała wojna trzydziestoletnia?", {"3", "13", "30", "300"}, "C"), true},
        // Numbers match only whole.
        {row(1, "Ile lat trwała wojna trzydziestoletnia?", {"3", "13", "31", "300"}, "C"), false},
        {row(1, "Co się stało w roku 1410?", {"14", "141", "410", "1411"}, "C"), false},
        {row(1, "Ile to 7 razy 1?", {"7", "8", "9", "10"}, "A"), false},  // one character
        // Short words whole, with an ending at most.
        {row(1, "Czym zasypano drogi w Wieliczce?", {"sól", "piasek", "żwir", "śnieg"}, "A"),
         false},
        {row(1, "Czego pełno w kopalni soli?", {"Sól", "Piasek", "Żwir", "Śnieg"}, "A"), true},
        {row(1, "Co jest ciężkie: kołdra czy kołowrotek?", {"Koło", "Kołdra", "Kłoda", "Kosz"},
             "A"),
         false},
        // Stop words and a word every answer shares give nothing away.
        {row(1, "W którym mieście jest Wawel?",
             {"W Krakowie", "W Gdańsku", "W Poznaniu", "W Łodzi"}, "A"),
         false},
        {row(1, "Który smok mieszka pod Wawelem?",
             {"smok Wawelski", "smok Kazimierski", "smok Mariacki", "smok Tyniecki"}, "A"),
         true},
        {row(1, "Czy kot to kot?", {"kot", "pies", "kot domowy", "kot dziki"}, "A"), false},
    };
    for (const Case& c : cases) {
        // The letter is turned into an index, so "D" gives 3 and the trace shows "ostatki". Each
        // case therefore needs exactly one letter from A to D.
        SCOPED_TRACE(c.question.text + " / " + c.question.answers[c.question.correct[0] - 'A']);
        const auto w = messages({c.question});
        // Only the start of the message is compared, and other warnings about the same row are let
        // through, because this test is about the give-away alone.
        const bool warned = std::any_of(w.begin(), w.end(), [](const std::string& m) {
            return m.starts_with("1: treść pytania zdradza jego poprawną odpowiedź");
        });
        EXPECT_EQ(warned, c.warned) << (w.empty() ? "" : w[0]);
    }
}

TEST(Warnings, AQuestionThatGivesAwayAnothersAnswer) {
    const Row lalka =
        row(10, "Kto napisał \"Lalkę\"?",
            {"Bolesław Prus", "Henryk Sienkiewicz", "Eliza Orzeszkowa", "Adam Asnyk"}, "A");
    struct Case {
        const char* name;
        Row other;
        bool warned;
    };
    // Answers such as "a" and "b" are fillers too short to give anything away, so the outcome
    // depends on the other question's text. Only the mutual case gives the second row a real
    // answer.
    const std::vector<Case> cases{
        // The surname alone, written as a name, about the same subject ("napisał").
        {"surname",
         row(20, "Kto w powieści Prusa napisał pamiętnik subiekta?", {"a", "b", "c", "d"}, "A"),
         true},
        // A name in another connection says nothing of who wrote the novel.
        {"another subject",
         row(20, "Który pisarz urodził się w Hrubieszowie, jak Prus?", {"a", "b", "c", "d"}, "A"),
         false},
        {"not a name", row(20, "Czy prusak napisał coś w kuchni?", {"a", "b", "c", "d"}, "A"),
         false},
        // Two questions whose texts hold each other's answers.
        {"mutual",
         row(20, "Czym Bolesław Prus nazwał zegar w sklepie?", {"Lalką", "b", "c", "d"}, "A"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto w = messages({lalka, c.other});
        const std::string want =
            "20: treść pytania zdradza poprawną odpowiedź „Bolesław Prus” pytania z wiersza 10";
        // Counting whole messages instead of searching for one makes a repeated warning fail too.
        // The first warning is printed on failure, guarded because the list may be empty.
        EXPECT_EQ(std::count(w.begin(), w.end(), want), c.warned ? 1 : 0)
            << (w.empty() ? "" : w[0]);
    }
    // A year is a give-away; a small number is not.
    const auto years = messages(
        {row(3, "W którym roku wybuchło powstanie listopadowe?", {"1830", "1831", "1863", "1794"},
             "A"),
         row(4, "Kto dowodził w powstaniu 1830 roku w listopadzie?", {"a", "b", "c", "d"}, "A"),
         row(5, "Ile kół ma rower?", {"1", "2", "3", "4"}, "B"),
         row(6, "Ile rowerów ma 2 koła?", {"a", "b", "c", "d"}, "A")});
    EXPECT_EQ(years,
              (std::vector<std::string>{
                  "4: treść pytania zdradza poprawną odpowiedź „1830” pytania z wiersza 3"}));
}

TEST(Warnings, ALevelWhereTheLongestAnswerIsRightTooOften) {
    // Ten questions of a level; `tells` of them have the right answer as the unique longest,
    // one more as a longest tied with another answer, which tells nothing.
    auto level = [](int tells, int level_number) {
        std::vector<Row> rows;
        for (int i = 0; i < 10; ++i) {
            // Line numbers carry the level: level 2 gets 200 to 209 and level 3 gets 300 to 309.
            // They also go into the question texts, which keeps the texts different from each
            // other.
            const int line = 100 * level_number + i;
            // "najdłuższa" has ten characters against one for each wrong answer, so these rows are
            // the ones the share must count.
            if (i < tells) {
                rows.push_back(row(line, "Pytanie " + std::to_string(line) + "?",
                                   {"najdłuższa", "b", "c", "d"}, "A", level_number));
            } else if (i == tells) {
                // "remis" and "remiz" have five characters each. The right answer is among the
                // longest but not alone, so counting it would turn the fair level's 3 of 10 into 4
                // and raise a false warning.
                rows.push_back(row(line, "Pytanie " + std::to_string(line) + "?",
                                   {"remis", "remiz", "c", "d"}, "A", level_number));
            } else {
                // Here the longest answer is a wrong one, so the row adds to the ten questions and
                // not to the tells.
                rows.push_back(row(line, "Pytanie " + std::to_string(line) + "?",
                                   {"a", "długa", "c", "d"}, "A", level_number));
            }
        }
        return rows;
    };
    // Four of ten is 40 %, above the limit of 30 %. The three of ten in the level added next is
    // exactly 30 %, which is still allowed, so the two levels pin the limit from both sides.
    std::vector<Row> rows = level(4, 2);
    const std::vector<Row> fair = level(3, 3);
    rows.insert(rows.end(), fair.begin(), fair.end());
    // Comparing the full list proves that level 3 is silent and that the answers repeated from row
    // to row raise no other warning.
    EXPECT_EQ(messages(rows),
              (std::vector<std::string>{
                  "0: poziom 2: poprawna odpowiedź jest jedyną najdłuższą w 4 z 10 pytań (40,0 %, "
                  "więcej niż 30 %), co podpowiada graczom; wiersze 200, 201, 202, 203"}));
}

// Each case must give exactly one warning or none, so the helpers below build rows that trip a
// single rule and keep clear of the others.
TEST(Warnings, VarietyAndHiddenCuesAcrossTheBase) {
    // A level's ordered numbers with the right answer at the given letters.
    auto numbers = [](const std::string& letters,
                      std::array<std::string, 4> answers = {"10", "20", "30", "40"}) {
        std::vector<Row> rows;
        for (std::size_t k = 0; k < letters.size(); ++k) {
            rows.push_back(row(static_cast<int>(k) + 2, "Ile " + std::string(k + 1, 'x') + "?",
                               answers, std::string(1, letters[k]), 4));
        }
        return rows;
    };
    // Questions of one template, the name swapped.
    auto rivers = [](int count) {
        std::vector<Row> rows;
        // There are seven names, so the count passed in must not go above seven.
        const char* cities[] = {"Kraków", "Gdańsk", "Toruń", "Płock", "Opole", "Łomża", "Sanok"};
        for (int k = 0; k < count; ++k) {
            const std::string river(1, static_cast<char>('p' + k));  // a fact of its own
            // The right answers come out as "Nurtkp", "Nurtkq" and so on. If they were equal, rows
            // with such similar texts could also be taken for one fact asked twice, and the case
            // would no longer test the template alone.
            rows.push_back(row(k + 2, std::string("Nad jaką rzeką leży ") + cities[k] + "?",
                               {"Nurtk" + river, "b", "c", "d"}, "A", 2));
        }
        return rows;
    };
    // Questions from line 2 on, each with answers of its own.
    auto texts = [](const std::vector<std::string>& questions) {
        std::vector<Row> rows;
        for (std::size_t k = 0; k < questions.size(); ++k) {
            const std::string own(1, static_cast<char>('k' + k));
            // The first row gets "xk", "yk", "zk", "wk" and the next "xl", "yl" and so on. No
            // answer returns in another row, and equal lengths leave no longest one.
            rows.push_back(row(static_cast<int>(k) + 2, questions[k],
                               {"x" + own, "y" + own, "z" + own, "w" + own}, "A"));
        }
        return rows;
    };
    auto rated = [](const char* rating, double difficulty) {
        // The question stays fixed and plain, so a warning can only come from the rating and
        // difficulty given.
        Row r = row(2, "Jak nazywa się stolica Francji?", {"Paryż", "Lyon", "Nicea", "Lille"}, "A");
        r.rating = rating;
        r.difficulty = difficulty;
        return std::vector<Row>{r};
    };
    struct Case {
        const char* name;
        std::vector<Row> rows;
        std::string warning;  // the start of the one warning expected; empty: none
    };
    // Silent cases sit right at the limits. "BCBAD" has three of five in the middle, exactly the
    // 60 % allowed; "BCBC" has four of four but too few questions to judge; five rivers are the
    // most one template may have.
    const std::vector<Case> cases{
        {"numbers leaning to the middle", numbers("BCBCA"),
         "0: poziom 4: wśród pytań z liczbami po kolei poprawna jest środkowa (B albo C) w 4 z 5 "
         "(80,0 %, więcej niż 60,0 %), więc zgadywanie środka się opłaca; wiersze 2, 3, 4, 5"},
        {"three of five in the middle", numbers("BCBAD"), ""},
        {"too few to tell", numbers("BCBC"), ""},
        {"descending numbers with units and thousands",
         numbers("BCBCA", {"4 000 km", "3 000 km", "2 000 km", "1 000 km"}),
         "0: poziom 4: wśród pytań z liczbami po kolei poprawna jest środkowa"},
        {"numbers out of order", numbers("BCBCA", {"10", "30", "20", "40"}), ""},
        {"dates are no numbers",
         numbers("BCBCA", {"1 maja", "3 maja", "11 listopada", "24 grudnia"}), ""},
        {"a template six times", rivers(6),
         "2: szablon „nad jaka rzeka lezy …” ma 6 pytań (wolno najwyżej 5); wiersze 2, 3, 4, 5, 6, "
         "7"},
        {"a template five times", rivers(5), ""},
        {"titles in quotes are the swapped part",
         texts({"Kto napisał powieść \"Lalka\" dla gazety?",
                "Kto napisał powieść \"Potop\" dla gazety?",
                "Kto napisał powieść \"Chłopi\" dla gazety?",
                "Kto napisał powieść \"Ferdydurke\" dla gazety?",
                "Kto napisał powieść \"Przedwiośnie\" dla gazety?",
                "Kto napisał powieść \"Solaris\" dla gazety?"}),
         "2: szablon „kto napisal powiesc … dla gazety” ma 6 pytań"},
        {"one word and a number is no template",
         texts(
             {"Pytanie 1?", "Pytanie 2?", "Pytanie 3?", "Pytanie 4?", "Pytanie 5?", "Pytanie 6?"}),
         ""},
        {"one fact asked twice",
         {row(2, "W którym roku Polska wstąpiła do Unii Europejskiej?",
              {"2004", "2007", "1999", "2002"}, "A"),
          row(9, "Od kiedy Polska należy do Unii Europejskiej?", {"1999", "2004", "2007", "1995"},
              "B")},
         "9: pytanie pyta o ten sam fakt co pytanie z wiersza 2 (ta sama poprawna odpowiedź „2004” "
         "i "
         "ten sam temat)"},
        {"one proverb asked in other words",
         {row(2, "Dokończ przysłowie: \"Gość w dom...\"", {"Bóg w dom", "b", "c", "d"}, "A"),
          row(7, "Jak brzmi koniec przysłowia \"Gość w dom...\"?", {"e", "Bóg w dom", "f", "g"},
              "B")},
         "7: pytanie pyta o ten sam fakt co pytanie z wiersza 2"},
        {"one author of two novels",
         {row(2, "Kto napisał powieść \"Potop\"?", {"Henryk Sienkiewicz", "b", "c", "d"}, "A"),
          row(3, "Kto jest autorem powieści \"Krzyżacy\"?", {"e", "Henryk Sienkiewicz", "f", "g"},
              "B")},
         ""},
        {"a difficulty its rating does not allow", rated("powszechna", 30),
         "2: trudność 30,0 % nie pasuje do oceny „powszechna”, która pozwala na 55,0 % do 100,0 %"},
        {"a difficulty within its rating", rated("specjalistyczna", 50), ""},
        {"a difficulty without a rating", rated("", 30), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto w = messages(c.rows);
        if (c.warning.empty()) {
            // Comparing with an empty list, rather than asking whether it is empty, prints the
            // unexpected warnings when the test fails.
            EXPECT_EQ(w, std::vector<std::string>{});
        } else {
            // This has to stop the case on a wrong count, because the next check reads the first
            // warning and the list may be empty.
            ASSERT_EQ(w.size(), 1U) << (w.empty() ? "" : w[0]);
            EXPECT_EQ(w[0].substr(0, c.warning.size()), c.warning);
        }
    }
}

// Goes through the command line with a real enciphered file, since a stored line break exists only
// there; rows from a source file carry the question unbroken.
TEST(Warnings, StoredBreaksAgainstPolishTypesettingAndOnlyWarnings) {
    std::array<std::vector<baza::Pytanie>, 12> levels;
    for (std::size_t l = 1; l < 12; ++l) {
        // Levels 2 to 12 get one harmless question each, because a level without questions is an
        // error and would change the exit status.
        levels[l].push_back({"Pytanie " + std::to_string(l), "", {"a", "b", "c", "d"}, "A"});
    }
    const std::vector<std::pair<std::string, std::string>> breaks{
        {"Ile wynosi w", "przybliżeniu liczba pi?"}, {"Co zbudowano w 1138", "roku w Krakowie?"},
        {"Co znaczy \"mieć", "muchy w nosie\"?"},    {"Ile wynosi", "w przybliżeniu liczba e?"},
        {"Kiedy był rok 1410,", "a kiedy 1920?"},
    };
    for (const auto& [one, two] : breaks) {
        levels[0].push_back(
            {tk::utf8_to_cp1250(one), tk::utf8_to_cp1250(two), {"a", "b", "c", "d"}, "A"});
    }
    Folder dir;
    // The file is put together straight from the broken lines. Building it with build_base would
    // break the questions anew and lose the faulty breaks under test.
    tk::write_lines(dir / "baza.pdm", szyfer::szyfruj(baza::zbuduj_plain(levels, "2026 r")));
    const auto r = run({"sprawdz", dir / "baza.pdm"});
    EXPECT_EQ(r.status, 0) << r.out;  // warnings only
    const std::string at = dir / "baza.pdm";
    for (const std::string want :
         {":4: ostrzeżenie: podział pytania na wiersze łamie zasady składu: jednoliterowe słowo "
          "„w” na końcu pierwszego wiersza („Ile wynosi w / przybliżeniu liczba pi?”)",
          ":5: ostrzeżenie: podział pytania na wiersze łamie zasady składu: liczba „1138” "
          "oddzielona od słowa „roku”",
          ":6: ostrzeżenie: podział pytania na wiersze rozdziela cytat, choć ten zmieściłby się "
          "w jednym wierszu"}) {
        EXPECT_NE(r.out.find(at + want), std::string::npos) << r.out;
    }
    EXPECT_EQ(r.out.find(at + ":7:"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(at + ":8:"), std::string::npos) << r.out;
    // The five questions of level 1 and eleven from the other levels make 16.
    EXPECT_NE(r.out.find("bez problemów, 16 pytań, 3 ostrzeżenia."), std::string::npos) << r.out;
}

}  // namespace
