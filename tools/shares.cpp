// What a whole base must hold to stay varied: enough questions, light ones at the lowest
// levels, several kinds, everyday life and today's culture, not too much sport, no template used
// too often, no fact asked twice, and right letters that give no hint. The limits are those of
// kLimits; each rule has a key so that a check can enforce some of them.
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "basetool.h"

namespace basetool {

namespace {

// Compares with the range directly, because std::isdigit is undefined for negative values, which
// the bytes of UTF-8 letters may have as char.
bool digit(char c) {
    return c >= '0' && c <= '9';
}

// The number an answer starts with ("1 000", "-3", "2,5") and what follows it.
std::optional<std::pair<double, std::string_view>> leading_number(std::string_view s) {
    // `i` walks the text while `plain` collects the same number in the form std::stod reads: no
    // spaces, and a point for the decimal comma.
    std::size_t i = 0;
    std::string plain;
    if (i < s.size() && s[i] == '-') {
        plain += '-';
        ++i;
    }
    // Text without a digit here, after an optional minus, is no number; this also guarantees
    // std::stod at least one digit.
    if (i >= s.size() || !digit(s[i])) {
        return std::nullopt;
    }
    while (i < s.size()) {
        if (digit(s[i])) {
            // A space counts as a separator only before exactly three digits. "12 500 km" gives
            // 12500 and the rest " km", while in "12 5000" the number ends at 12.
            plain += s[i++];
        } else if (s[i] == ' ' && i + 4 <= s.size() && digit(s[i + 1]) && digit(s[i + 2]) &&
                   digit(s[i + 3]) && (i + 4 == s.size() || !digit(s[i + 4]))) {
            ++i;  // a space between groups of thousands
        } else if ((s[i] == ',' || s[i] == '.') && i + 1 < s.size() && digit(s[i + 1])) {
            // The sign must be followed by a digit, so "2,5" becomes 2.5, but in "5, 6" the number
            // ends before the comma and the text is then refused.
            plain += '.';
            ++i;
        } else {
            break;
        }
    }
    const std::string_view rest = s.substr(i);
    if (!rest.empty() && rest.front() != ' ' && rest.front() != '%') {
        return std::nullopt;  // "3D", "4x4": a name, not a number
    }
    return std::pair{std::stod(plain), rest};
}

std::string questions(std::size_t n) {
    return count_of(n, "pytanie", "pytania", "pytań");
}

std::string percent_text(double v) {
    return decimal(v) + " %";
}

// In percent: 3 of 20 gives 15. With nothing to count the share is 0, not a division by zero, so
// an empty level falls short of a minimum above zero but never exceeds a maximum.
double share_of(std::size_t n, std::size_t of) {
    return of == 0 ? 0 : 100.0 * static_cast<double>(n) / static_cast<double>(of);
}

// Rows with a level outside 1 to 12 are left out of the rules that go level by level, but still
// count in those that look at the whole base.
bool at_level(const Row& r) {
    return r.level >= 1 && r.level <= 12;
}

using Check = std::function<void(const std::vector<Row>&, std::vector<Problem>&)>;

// Pairs what is shown to the user, the key and its description, with the function that enforces
// it. A check appends its findings and leaves what is already in the list alone.
struct Rule {
    ShareRule rule;
    Check check;
};

// Per level, the rows of that level.
std::map<int, std::vector<const Row*>> by_level(const std::vector<Row>& rows) {
    // The pointers lead into `rows`, which must outlive the map and not be resized meanwhile.
    std::map<int, std::vector<const Row*>> levels;
    // Indexing creates an empty list for every level, so a level without questions is still
    // visited and reported by the minimum rules.
    for (int l = 1; l <= 12; ++l) {
        levels[l];
    }
    for (const Row& r : rows) {
        if (at_level(r)) {
            levels[r.level].push_back(&r);
        }
    }
    return levels;
}

// The share of each right letter among some rows, each within [low, high].
void letters(const std::vector<const Row*>& rows, double low, double high, const std::string& among,
             std::vector<Problem>& out) {
    if (rows.empty()) {
        return;  // nothing to spread
    }
    std::array<std::size_t, 4> counts{};
    for (const Row* r : rows) {
        // A row whose right letter is not a single A to D adds to no count, yet stays in the total
        // below, which lowers all four shares.
        if (r->correct.size() == 1 && r->correct[0] >= 'A' && r->correct[0] <= 'D') {
            ++counts[static_cast<std::size_t>(r->correct[0] - 'A')];
        }
    }
    for (std::size_t k = 0; k < 4; ++k) {
        const double s = share_of(counts[k], rows.size());
        // Both bounds are allowed values. Each letter is judged by itself, so one lopsided set can
        // yield up to four problems: with 10 rows all answered A, A has 100 % and the others 0 %.
        if (s < low || s > high) {
            out.push_back({0, "litera " + std::string(1, static_cast<char>('A' + k)) + " jest " +
                                  among + " poprawna w " + percent_text(s) + " (" +
                                  std::to_string(counts[k]) + " z " + std::to_string(rows.size()) +
                                  "), a powinna w " + percent_text(low) + " do " +
                                  percent_text(high)});
        }
    }
}

// The one table of rules, built on first use. share_rules lists it and check_shares runs it, both
// in this order, so a new rule needs only an entry here. Limits in the descriptions come from
// kLimits, the same values the checks compare with, so the two cannot drift apart.
const std::vector<Rule>& rules() {
    static const std::vector<Rule> all{
        {{"liczba", "co najmniej " + std::to_string(kLimits.questions) + " pytań"},
         [](const std::vector<Row>& rows, std::vector<Problem>& out) {
             if (rows.size() < kLimits.questions) {
                 out.push_back({0, "baza ma " + questions(rows.size()) +
                                       ", a powinna mieć co najmniej " +
                                       std::to_string(kLimits.questions)});
             }
         }},
        {{"poziomy",
          "co najmniej " + std::to_string(kLimits.per_level) + " pytań na każdym poziomie"},
         [](const std::vector<Row>& rows, std::vector<Problem>& out) {
             // The map is sorted by level, so problems come out from the lowest level to the
             // highest.
             for (const auto& [level, of] : by_level(rows)) {
                 if (of.size() < kLimits.per_level) {
                     out.push_back({0, "poziom " + std::to_string(level) + " ma " +
                                           questions(of.size()) + ", a powinien mieć co najmniej " +
                                           std::to_string(kLimits.per_level)});
                 }
             }
         }},
        {{"lekkie", "na poziomach 1-" + std::to_string(kLimits.light_levels) + " co najmniej " +
                        percent_text(kLimits.light_share) + " pytań o tonie „lekki”"},
         [](const std::vector<Row>& rows, std::vector<Problem>& out) {
             for (const auto& [level, of] : by_level(rows)) {
                 if (level > kLimits.light_levels) {
                     continue;
                 }
                 const auto light = static_cast<std::size_t>(std::count_if(
                     of.begin(), of.end(), [](const Row* r) { return r->tone == kLightTone; }));
                 // The share is taken within this level alone, so many light questions on one
                 // level cannot make up for few on another.
                 if (const double s = share_of(light, of.size()); s < kLimits.light_share) {
                     out.push_back(
                         {0, "poziom " + std::to_string(level) + " ma " + percent_text(s) +
                                 " pytań o tonie „lekki” (" + std::to_string(light) + " z " +
                                 std::to_string(of.size()) + "), a powinien co najmniej " +
                                 percent_text(kLimits.light_share)});
                 }
             }
         }},
        {{"rodzaje",
          "na każdym poziomie co najmniej " + std::to_string(kLimits.kinds) + " rodzaje pytań"},
         [](const std::vector<Row>& rows, std::vector<Problem>& out) {
             for (const auto& [level, of] : by_level(rows)) {
                 std::set<std::string> kinds;
                 for (const Row* r : of) {
                     // A row without a kind is skipped; otherwise the empty text would count as a
                     // kind of its own.
                     if (!r->kind.empty()) {
                         kinds.insert(r->kind);
                     }
                 }
                 if (kinds.size() < kLimits.kinds) {
                     out.push_back({0, "poziom " + std::to_string(level) + " ma " +
                                           count_of(kinds.size(), "rodzaj", "rodzaje", "rodzajów") +
                                           " pytań, a powinien co najmniej " +
                                           std::to_string(kLimits.kinds)});
                 }
             }
         }},
        {{"dzisiejsze", "tematy „codziennosc” i „wspolczesna_kultura” w co najmniej " +
                            percent_text(kLimits.today_share) + " bazy"},
         [](const std::vector<Row>& rows, std::vector<Problem>& out) {
             // Counted over the whole base, unlike the rules by level, and the topics of
             // kTodayTopics are added together: one of them may be scarce if the other makes up
             // for it.
             const auto today =
                 static_cast<std::size_t>(std::count_if(rows.begin(), rows.end(), [](const Row& r) {
                     return std::find(kTodayTopics.begin(), kTodayTopics.end(), r.topic) !=
                            kTodayTopics.end();
                 }));
             if (const double s = share_of(today, rows.size()); s < kLimits.today_share) {
                 out.push_back({0, "tematy „codziennosc” i „wspolczesna_kultura” mają " +
                                       percent_text(s) + " pytań bazy (" + std::to_string(today) +
                                       "), a powinny co najmniej " +
                                       percent_text(kLimits.today_share)});
             }
         }},
        {{"sport",
          "na każdym poziomie najwyżej " + percent_text(kLimits.sport_share) + " pytań o sporcie"},
         [](const std::vector<Row>& rows, std::vector<Problem>& out) {
             for (const auto& [level, of] : by_level(rows)) {
                 const auto sport = static_cast<std::size_t>(std::count_if(
                     of.begin(), of.end(), [](const Row* r) { return r->topic == kSportTopic; }));
                 // An upper limit, so the comparison is reversed: exactly the allowed share
                 // passes, and an empty level, with share 0, passes too.
                 if (const double s = share_of(sport, of.size()); s > kLimits.sport_share) {
                     out.push_back({0, "poziom " + std::to_string(level) + " ma " +
                                           percent_text(s) + " pytań o sporcie (" +
                                           std::to_string(sport) + " z " +
                                           std::to_string(of.size()) + "), a wolno najwyżej " +
                                           percent_text(kLimits.sport_share)});
                 }
             }
         }},
        {{"szablony", "żaden szablon pytania w więcej niż " +
                          std::to_string(kLimits.template_uses) + " pytaniach"},
         [](const std::vector<Row>& rows, std::vector<Problem>& out) {
             const auto found = template_overuse(rows);
             out.insert(out.end(), found.begin(), found.end());
         }},
        {{"fakty", "żaden fakt w dwóch pytaniach"},
         [](const std::vector<Row>& rows, std::vector<Problem>& out) {
             const auto found = repeated_facts(rows);
             out.insert(out.end(), found.begin(), found.end());
         }},
        {{"litery", "każda litera poprawna w " + percent_text(kLimits.letter_low) + " do " +
                        percent_text(kLimits.letter_high) + " pytań"},
         [](const std::vector<Row>& rows, std::vector<Problem>& out) {
             // letters() takes pointers so that it can serve both this full list and the chosen
             // rows of the next rule.
             std::vector<const Row*> all;
             for (const Row& r : rows) {
                 all.push_back(&r);
             }
             letters(all, kLimits.letter_low, kLimits.letter_high, "w całej bazie", out);
         }},
        {{"liczbowe", "w odpowiedziach liczbowych każda litera w " +
                          percent_text(kLimits.number_low) + " do " +
                          percent_text(kLimits.number_high) +
                          ";\n                    na poziomie B i C w najwyżej " +
                          percent_text(kLimits.middle_share) + " pytań z liczbami po kolei"},
         [](const std::vector<Row>& rows, std::vector<Problem>& out) {
             std::vector<const Row*> numbers;
             for (const Row& r : rows) {
                 // Only rows whose four answers are all numbers with the same unit are kept; if
                 // there are none, letters() reports nothing.
                 if (number_answers(r)) {
                     numbers.push_back(&r);
                 }
             }
             letters(numbers, kLimits.number_low, kLimits.number_high,
                     "wśród odpowiedzi liczbowych", out);
             // This second half of the rule gets all rows, not the filtered list, and its findings
             // are reported under the same key.
             const auto lean = middle_lean(rows);
             out.insert(out.end(), lean.begin(), lean.end());
         }},
    };
    return all;
}

}  // namespace

// The four answers as numbers, in the order A to D, or nothing as soon as one is no number or its
// unit differs. The values are not sorted, which lets ordered_numbers judge the order in which
// they are shown.
std::optional<std::array<double, 4>> number_answers(const Row& r) {
    std::array<double, 4> values{};
    std::string unit;
    for (std::size_t k = 0; k < 4; ++k) {
        const auto n = leading_number(r.answers[k]);
        if (!n) {
            return std::nullopt;
        }
        // "100 km" and "200 km" are numbers; "3 maja" and "11 listopada" are dates.
        const std::string rest = fold(n->second);
        // The first answer has nothing to be compared with; from then on each rest must equal the
        // one before, so all four end up the same. Plain numbers have an empty rest and match each
        // other, but "5" does not match "5 km".
        if (k > 0 && rest != unit) {
            return std::nullopt;
        }
        unit = rest;
        values[k] = n->first;
    }
    return values;
}

// Strictly rising or strictly falling from A to D. Equal neighbours spoil it: 10, 20, 20, 30 is
// not ordered.
bool ordered_numbers(const Row& r) {
    const auto v = number_answers(r);
    return v && ((v->at(0) < v->at(1) && v->at(1) < v->at(2) && v->at(2) < v->at(3)) ||
                 (v->at(0) > v->at(1) && v->at(1) > v->at(2) && v->at(2) > v->at(3)));
}

// Reduces a question to its fixed wording, so that questions differing only in names, numbers or
// quoted phrases give the same text.
std::string question_template(std::string_view text) {
    // Quoted phrases first: a title or a proverb in quotes is the part that changes.
    std::string plain;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            // The opening quote leaves a separate word "0" in place of the phrase. As it holds a
            // digit, the loop below turns it into "…" even at the start of the question, where a
            // capital alone would not. After a quote that is never closed the remaining text is
            // dropped.
            plain += quoted ? "" : " 0 ";
            quoted = !quoted;
        } else if (!quoted) {
            plain += c;
        }
    }
    std::vector<bool> capitals;
    const std::vector<std::string> words = folded_words(plain, &capitals);
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The first word is exempt from the capital test because a sentence starts with a capital
        // anyway; a digit in it still counts.
        const bool swapped =
            (i > 0 && capitals[i]) || std::any_of(words[i].begin(), words[i].end(), digit);
        const std::string w = swapped ? "…" : words[i];
        // Neighbouring replaced words merge into one "…", so the length of a name makes no
        // difference: "Ile lat ma Nowa Huta" keeps its first three words and ends in a single "…",
        // just as it would with a name of one word.
        if (w == "…" && out.ends_with("…")) {
            continue;
        }
        out += (out.empty() ? "" : " ") + w;
    }
    return out;
}

const std::vector<ShareRule>& share_rules() {
    // Copied from rules() once, on the first call; the reference returned stays valid for the rest
    // of the program.
    static const std::vector<ShareRule> list = [] {
        std::vector<ShareRule> l;
        for (const Rule& r : rules()) {
            l.push_back(r.rule);
        }
        return l;
    }();
    return list;
}

// Runs the rules named in `keys`, or all of them when `keys` is empty, and returns their problems
// together. An empty result means that each requested rule holds.
std::vector<Problem> check_shares(const std::vector<Row>& rows,
                                  const std::vector<std::string>& keys) {
    std::vector<Problem> out;
    for (const std::string& k : keys) {
        // An unknown key is itself a problem, so a misspelt rule cannot pass for one that was
        // checked. The known rules among the keys are still run.
        if (std::none_of(rules().begin(), rules().end(),
                         [&](const Rule& r) { return r.rule.key == k; })) {
            std::string known;
            for (const Rule& r : rules()) {
                known += (known.empty() ? "" : ", ") + std::string(r.rule.key);
            }
            out.push_back({0, "nieznany udział „" + k + "”; znane to: " + known});
        }
    }
    for (const Rule& r : rules()) {
        // Walks the table rather than `keys`, so the results keep the table's order and a key
        // given twice runs its rule once.
        if (keys.empty() || std::find(keys.begin(), keys.end(), r.rule.key) != keys.end()) {
            std::vector<Problem> found;
            r.check(rows, found);
            for (Problem& p : found) {
                // The key is put in front here, in one place, so the checks need not know their
                // own names and the reader sees which rule to look up.
                p.message = "udział („" + std::string(r.rule.key) + "”): " + p.message;
                out.push_back(std::move(p));
            }
        }
    }
    return out;
}

}  // namespace basetool
