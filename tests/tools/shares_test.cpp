// The share check: each share of a finished base, its limit, and checking only some of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "basetool.h"
#include "tool_support.h"

namespace {

using basetool::Row;

// A word of lower-case letters for a number, so that texts differ without names or digits
// (which would make them one template).
std::string code(int n) {
    std::string s;
    do {
        s += static_cast<char>('a' + n % 26);
        n /= 26;
    } while (n > 0);
    return s;
}

// A base that meets every share: 134 questions a level, a quarter light, four kinds, a fifth
// of everyday life and today's culture, a tenth of sport, the letters in turn.
std::vector<Row> good_base() {
    static constexpr const char* kKinds[] = {"fakt", "nie", "cytat", "zagadka"};
    std::vector<Row> rows;
    for (int level = 1; level <= 12; ++level) {
        for (int i = 0; i < 134; ++i) {
            Row r;
            r.line = static_cast<int>(rows.size()) + 2;
            r.level = level;
            const std::string c = code(1000 * level + i);
            r.text = "Pytanie " + c + "?";
            r.answers = {"ala" + c, "bela" + c, "cela" + c, "dela" + c};
            r.correct = std::string(1, static_cast<char>('A' + i % 4));
            r.topic = i % 10 == 0   ? "codziennosc"
                      : i % 10 == 1 ? "wspolczesna_kultura"
                      : i % 10 == 2 ? "sport"
                                    : "historia";
            r.kind = kKinds[i % 4];
            r.tone = i % 4 == 0 ? "lekki" : "zwykly";
            rows.push_back(std::move(r));
        }
    }
    return rows;
}

// The rows of one level.
std::vector<Row*> level(std::vector<Row>& rows, int l) {
    std::vector<Row*> out;
    for (Row& r : rows) {
        if (r.level == l) {
            out.push_back(&r);
        }
    }
    return out;
}

// The keys of the rules that found problems.
std::vector<std::string> failed(const std::vector<basetool::Problem>& problems) {
    std::vector<std::string> keys;
    for (const auto& p : problems) {
        const auto open = p.message.find("„");
        const auto close = p.message.find("”");
        const std::string key = p.message.substr(open + 3, close - open - 3);
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            keys.push_back(key);
        }
    }
    return keys;
}

TEST(Shares, EachShareIsEnforcedAtItsLimit) {
    using Edit = std::function<void(std::vector<Row>&)>;
    struct Case {
        const char* name;
        Edit edit;
        std::vector<std::string> failed;
    };
    auto retopic = [](std::vector<Row>& rows, int l, int count, const char* from, const char* to) {
        for (Row* r : level(rows, l)) {
            if (count > 0 && r->topic == from) {
                r->topic = to;
                --count;
            }
        }
    };
    const std::vector<Case> cases{
        {"a base that meets every share", [](std::vector<Row>&) {}, {}},
        {"one question short of the whole",
         [](std::vector<Row>& rows) {
             for (int l = 1; l <= 9; ++l) {
                 const Row* second = level(rows, l)[1];  // not a light one
                 std::erase_if(rows, [&](const Row& r) { return &r == second; });
             }
         },
         {"liczba"}},
        {"a level below its count",
         [](std::vector<Row>& rows) {
             const Row* first = level(rows, 5).front();
             rows.erase(rows.begin() + (first - rows.data()),
                        rows.begin() + (first - rows.data()) + 5);
         },
         {"poziomy"}},
        // 34 light questions of 134 pass; 33 (24,6 %) do not. Level 5 needs none.
        {"light questions at level 3 one short",
         [](std::vector<Row>& rows) { level(rows, 3)[0]->tone = "zwykly"; },
         {"lekkie"}},
        {"no light question above level 4",
         [](std::vector<Row>& rows) {
             for (Row* r : level(rows, 5)) {
                 r->tone = "zwykly";
             }
         },
         {}},
        {"three kinds at a level",
         [](std::vector<Row>& rows) {
             for (Row* r : level(rows, 7)) {
                 if (r->kind == "cytat") {
                     r->kind = "fakt";
                 }
             }
         },
         {"rodzaje"}},
        {"today's topics below a fifth",
         [&](std::vector<Row>& rows) {
             for (int l = 1; l <= 12; ++l) {
                 retopic(rows, l, 2, "codziennosc", "historia");
             }
         },
         {"dzisiejsze"}},
        // 20 of 134 (14,9 %) pass; 21 do not.
        {"sport at its limit",
         [&](std::vector<Row>& rows) { retopic(rows, 9, 6, "historia", "sport"); },
         {}},
        {"sport over its limit at one level",
         [&](std::vector<Row>& rows) { retopic(rows, 9, 7, "historia", "sport"); },
         {"sport"}},
        {"a template five times",
         [](std::vector<Row>& rows) {
             for (int k = 0; k < 5; ++k) {
                 rows[10 * k].text = "Nad jaką rzeką leży " + std::string(1, "KGPTO"[k]) + "ołowo?";
             }
         },
         {}},
        {"a template six times",
         [](std::vector<Row>& rows) {
             for (int k = 0; k < 6; ++k) {
                 rows[10 * k].text =
                     "Nad jaką rzeką leży " + std::string(1, "KGPTOW"[k]) + "ołowo?";
             }
         },
         {"szablony"}},
        {"one fact asked twice",
         [](std::vector<Row>& rows) {
             rows[1].text = "W którym roku Polska wstąpiła do Unii Europejskiej?";
             rows[500].text = "Od którego roku Polska należy do Unii Europejskiej?";
             rows[1].answers[1] = rows[500].answers[1] = "2004";
             rows[500].correct = "B";
         },
         {"fakty"}},
        {"the right letter leaning to A",
         [](std::vector<Row>& rows) {
             int moved = 0;
             for (Row& r : rows) {
                 if (r.correct == "D" && moved++ < 60) {
                     r.correct = "A";
                 }
             }
         },
         {"litery"}},
        // Six number questions at level 8, evenly spread, then four of them in the middle.
        {"number answers spread evenly",
         [](std::vector<Row>& rows) {
             auto l8 = level(rows, 8);
             for (int k = 0; k < 8; ++k) {
                 l8[static_cast<std::size_t>(k)]->answers = {"10", "20", "30", "40"};
             }
         },
         {}},
        {"number answers leaning to the middle",
         [](std::vector<Row>& rows) {
             auto l8 = level(rows, 8);
             for (int k = 0; k < 8; ++k) {
                 l8[static_cast<std::size_t>(k)]->answers = {"10", "20", "30", "40"};
                 l8[static_cast<std::size_t>(k)]->correct = k < 5 ? (k % 2 ? "B" : "C") : "A";
             }
             // The spread over the whole base stays even: the middle answers are taken from
             // other levels' number questions.
             auto l9 = level(rows, 9);
             for (int k = 0; k < 8; ++k) {
                 l9[static_cast<std::size_t>(k)]->answers = {"1 km", "2 km", "3 km", "4 km"};
                 l9[static_cast<std::size_t>(k)]->correct = k < 4 ? "D" : "A";
             }
         },
         {"liczbowe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Row> rows = good_base();
        c.edit(rows);
        EXPECT_EQ(failed(basetool::check_shares(rows, {})), c.failed);
    }
}

TEST(Shares, OnlyTheGivenSharesAreChecked) {
    std::vector<Row> rows = good_base();
    rows.resize(1200);                   // too few questions, and the last levels empty
    level(rows, 2)[0]->tone = "zwykly";  // too few light questions at level 2
    EXPECT_EQ(failed(basetool::check_shares(rows, {"lekki", "sport"})),
              std::vector<std::string>{"lekki"});
    EXPECT_EQ(failed(basetool::check_shares(rows, {"szablony"})), std::vector<std::string>{});
    const auto unknown = basetool::check_shares(rows, {"humor"});
    ASSERT_FALSE(unknown.empty());
    EXPECT_EQ(unknown[0].message.find("nieznany udział „humor”; znane to: liczba, poziomy"), 0U);
}

TEST(Shares, TheCommandLineFailsASourceThatMissesAShare) {
    using namespace basetool_test;
    Folder dir;
    // One question a level, all of them right at C.
    Lines lines{kHeader};
    for (int l = 1; l <= 12; ++l) {
        const std::string c = code(l);
        lines.push_back(std::to_string(l) + "\tCzy to jest pytanie " + c + "?\tx" + c + "\ty" + c +
                        "\tz" + c + "\tw" + c + "\tC");
    }
    const std::string path = dir.file("a.tsv", join(lines));
    const auto all = run({"sprawdz", "--udzialy", path});
    EXPECT_EQ(all.status, 1);
    EXPECT_NE(all.out.find(path + ": udział („liczba”): baza ma 12 pytań, a powinna mieć co "
                                  "najmniej 1600"),
              std::string::npos)
        << all.out;
    // Its letters (all C) fail; sport and templates are met.
    EXPECT_EQ(run({"sprawdz", "--udzialy=sport,szablony", path}).status, 0);
    const auto letters = run({"sprawdz", "--udzialy=litery", path});
    EXPECT_EQ(letters.status, 1);
    EXPECT_NE(letters.out.find("litera C jest w całej bazie poprawna w 100,0 %"), std::string::npos)
        << letters.out;
    EXPECT_EQ(run({"sprawdz", path}).status, 0);  // without the option no share is checked
}

}  // namespace
