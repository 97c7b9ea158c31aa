// Warnings about a base that the game would show without fault but a player could exploit or
// notice: answers given away by question texts, the longest answer being right too often, a
// difficulty curve that does not fall, and stored line breaks against Polish typesetting.
#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "basetool.h"

namespace basetool {

namespace {

// Words that say nothing about an answer: prepositions, conjunctions, pronouns, and the units
// that numbers come with.
const std::set<std::string>& stop_words() {
    static const std::set<std::string> words{
        "a",      "i",     "o",    "u",    "w",    "z",       "we",    "ze",    "na",
        "do",     "od",    "po",   "pod",  "nad",  "przed",   "za",    "przez", "dla",
        "bez",    "przy",  "oraz", "lub",  "albo", "czy",     "nie",   "to",    "jest",
        "sie",    "jak",   "co",   "ten",  "ta",   "te",      "tym",   "tego",  "ktory",
        "ktora",  "ktore", "jego", "jej",  "ich",  "sa",      "byl",   "byla",  "bylo",
        "tak",    "juz",   "ale",  "iz",   "niz",  "miedzy",  "okolo", "wsrod", "jako",
        "rok",    "roku",  "lat",  "lata", "wiek", "wieku",   "tys",   "mln",   "mld",
        "zl",     "km",    "m",    "kg",   "proc", "procent", "razy",  "swoj",  "swojego",
        "swojej", "sam",   "sama", "samo", "pan",  "pani",    "st",    "tzw",   "np",
    };
    return words;
}

bool number(std::string_view w) {
    return !w.empty() && w.find_first_not_of("0123456789") == std::string_view::npos;
}

// The value of a Polish numeral word, by its folded stem ("trzydziestoletnia" is 30); 0 when it
// is none. Only numerals of ten and more: smaller ones are too short to tell from other words.
int numeral(std::string_view w) {
    static constexpr std::pair<std::string_view, int> kStems[] = {
        {"jedenast", 11},     {"dwunast", 12},      {"trzynast", 13},    {"czternast", 14},
        {"pietnast", 15},     {"szesnast", 16},     {"siedemnast", 17},  {"osiemnast", 18},
        {"dziewietnast", 19}, {"dwudziest", 20},    {"dwadziesc", 20},   {"trzydziest", 30},
        {"trzydziesc", 30},   {"czterdziest", 40},  {"czterdziesc", 40}, {"piecdziesi", 50},
        {"szescdziesi", 60},  {"siedemdziesi", 70}, {"osiemdziesi", 80}, {"dziewiecdziesi", 90},
        {"dziesiec", 10},     {"dziesiat", 10},     {"stulet", 100},     {"tysiac", 1000},
    };
    for (const auto& [stem, value] : kStems) {
        if (w.starts_with(stem)) {
            return value;
        }
    }
    return 0;
}

// Endings of Polish nouns and adjectives that a short word may take in a text (folded).
constexpr std::string_view kEndings[] = {"",   "a",  "u",  "e",  "y",   "i",   "o",
                                         "em", "ie", "om", "ow", "ach", "ami", "owi"};

// Whether a word of a text is a form of a word of an answer (both folded): numbers as whole
// numbers (with `numerals`, also a numeral word of the same value); words of one or two
// letters whole; words of three or four letters with one of the usual endings, in place of
// their last vowel too ("odra": "odry", "odrze"); longer words by a common stem of at least
// five letters that leaves at most three letters of the answer word over ("olimpii":
// "olimpijskie").
bool same_word(std::string_view answer, std::string_view text, bool numerals) {
    if (number(answer)) {
        return text == answer ||
               (numerals && numeral(text) != 0 && std::to_string(numeral(text)) == answer);
    }
    if (answer.size() <= 2) {
        return text == answer;
    }
    // The word, or the word without its last vowel, followed by a usual ending.
    const bool vowel = std::string_view("aeiouy").find(answer.back()) != std::string_view::npos;
    for (std::string_view stem : {answer, vowel ? answer.substr(0, answer.size() - 1) : answer}) {
        if (text.starts_with(stem)) {
            for (std::string_view e : kEndings) {
                if (text.size() == stem.size() + e.size() && text.ends_with(e)) {
                    return true;
                }
            }
        }
    }
    if (answer.size() <= 4) {
        return false;
    }
    std::size_t k = 0;
    while (k < answer.size() && k < text.size() && answer[k] == text[k]) {
        ++k;
    }
    return k >= 5 && k + 3 >= answer.size();
}

// The words of a question's text, and which of them are names (a capital letter not at the
// start of the sentence).
struct Text {
    std::vector<std::string> words;
    std::vector<bool> names;
    std::set<std::string> topics;  // first four letters of its words that carry meaning
};

// Words that ask rather than tell; they say nothing of what a question is about.
const std::set<std::string>& question_words() {
    static const std::set<std::string> words{
        "ktory",    "ktora",    "ktore", "ktorego", "ktorej",  "ktorym",   "ktorych",  "jaki",
        "jaka",     "jakie",    "jakim", "jakiej",  "jakiego", "gdzie",    "kiedy",    "ile",
        "kto",      "czego",    "czym",  "nazywa",  "nazywal", "nazywala", "nazywano", "znaczy",
        "oznacza",  "moze",     "jest",  "byl",     "byla",    "bylo",     "ma",       "mial",
        "miala",    "jako",     "tych",  "takze",   "tylko",   "bardzo",   "wiele",    "pierwszy",
        "pierwsza", "pierwsze", "kraj",  "miasto",
    };
    return words;
}

// Beginnings of words so frequent in quiz questions that sharing them says nothing: "miasto",
// "mieście", "kraj", "Polska", "pierwszy", superlatives, "znajduje się", "przysłowie",
// "nazywa", "pochodzi", "czas", "świat", "kończy się".
const std::set<std::string, std::less<>>& common_stems() {
    static const std::set<std::string, std::less<>> stems{
        "mias", "mies", "kraj", "pols", "pier", "najw", "najm", "najd", "najs", "znaj", "przy",
        "nazy", "poch", "czas", "swia", "zwan", "slyn", "uwaz", "obec", "pana", "konc",
    };
    return stems;
}

Text text_words(std::string_view text) {
    Text t;
    t.words = folded_words(text, &t.names);
    if (!t.names.empty()) {
        t.names[0] = false;
    }
    for (const std::string& w : t.words) {
        if (w.size() >= 4 && !stop_words().contains(w) && !question_words().contains(w) &&
            !common_stems().contains(w.substr(0, 4))) {
            t.topics.insert(w.substr(0, 4));
        }
    }
    return t;
}

// Whether two questions are about the same thing: their texts share a meaningful word (by its
// first four letters) other than the words of the answer in question.
bool same_subject(const Text& a, const Text& b, const std::vector<std::string>& answer) {
    const Text& small = a.topics.size() <= b.topics.size() ? a : b;
    const Text& large = &small == &a ? b : a;
    for (const std::string& t : small.topics) {
        if (large.topics.contains(t) &&
            std::none_of(answer.begin(), answer.end(), [&](const std::string& w) {
                return w.starts_with(t) || same_word(w, t, false);
            })) {
            return true;
        }
    }
    return false;
}

struct Answer {
    std::vector<std::string> words;  // folded, stop words left out
    std::string surname;             // the last word of a name ("Bolesław Prus"), else empty
};

// Bynames of rulers, which are ordinary adjectives elsewhere ("Kazimierz Wielki").
const std::set<std::string>& epithets() {
    static const std::set<std::string> words{"wielki", "stary",  "maly",    "mlody",
                                             "swiety", "smialy", "chrobry", "sprawiedliwy"};
    return words;
}

Answer answer_words(std::string_view text) {
    Answer a;
    for (std::string& w : folded_words(text)) {
        if (!stop_words().contains(w)) {
            a.words.push_back(std::move(w));
        }
    }
    // A person's or a place's name of several words: its last word alone gives it away.
    const auto first = text.find_first_not_of(" \"");
    const auto space = text.rfind(' ');
    auto capital = [](std::string_view s) {
        const auto c = static_cast<unsigned char>(s.empty() ? 'a' : s.front());
        return (c >= 'A' && c <= 'Z') || s.starts_with("Ł") || s.starts_with("Ś") ||
               s.starts_with("Ż") || s.starts_with("Ź") || s.starts_with("Ć");
    };
    if (first != std::string_view::npos && space != std::string_view::npos && space > first &&
        capital(text.substr(first)) && capital(text.substr(space + 1)) &&
        text.find_first_of("0123456789") == std::string_view::npos && a.words.size() >= 2 &&
        a.words.back().size() >= 4 && !epithets().contains(a.words.back())) {
        a.surname = a.words.back();
    }
    return a;
}

// Whether a text's words hold an answer: every word of it, or its surname written as a name.
bool holds(const Text& text, const Answer& a, bool numerals) {
    auto has = [&](const std::string& w) {
        return std::any_of(text.words.begin(), text.words.end(),
                           [&](const std::string& t) { return same_word(w, t, numerals); });
    };
    if (a.words.empty()) {
        return false;
    }
    if (!a.surname.empty()) {
        for (std::size_t k = 0; k < text.words.size(); ++k) {
            if (text.names[k] && same_word(a.surname, text.words[k], false)) {
                return true;
            }
        }
    }
    return std::all_of(a.words.begin(), a.words.end(), has);
}

int letter_index(const Row& r) {
    return r.correct.size() == 1 && r.correct[0] >= 'A' && r.correct[0] <= 'D' ? r.correct[0] - 'A'
                                                                               : -1;
}

std::string quoted(std::string_view s) {
    return "„" + std::string(s) + "”";
}

std::string line_list(const std::vector<int>& lines) {
    std::string s;
    for (int l : lines) {
        s += (s.empty() ? "" : ", ") + std::to_string(l);
    }
    return s;
}

std::string percent(double v) {
    return decimal(v) + " %";
}

// A question's text that holds its own right answer, by a word no wrong answer has.
void own_answers(const std::vector<Row>& rows, const std::vector<Text>& texts,
                 std::vector<Problem>& out) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int right = letter_index(rows[i]);
        if (right < 0 || fold(rows[i].answers[right]).size() <= 1) {
            continue;
        }
        const Answer a = answer_words(rows[i].answers[right]);
        if (!holds(texts[i], a, true)) {
            continue;
        }
        // Only a word that sets the right answer apart from the wrong ones gives it away.
        std::vector<std::string> wrong;
        for (int k = 0; k < 4; ++k) {
            if (k != right) {
                const Answer w = answer_words(rows[i].answers[k]);
                wrong.insert(wrong.end(), w.words.begin(), w.words.end());
            }
        }
        const bool telling = std::any_of(a.words.begin(), a.words.end(), [&](const auto& w) {
            return holds(texts[i], Answer{{w}, {}}, true) &&
                   std::none_of(wrong.begin(), wrong.end(),
                                [&](const std::string& o) { return same_word(w, o, false); });
        });
        if (telling) {
            out.push_back({rows[i].line, "treść pytania zdradza jego poprawną odpowiedź " +
                                             quoted(rows[i].answers[right])});
        }
    }
}

// A question's text that holds another question's right answer. Words are found through an
// index of the texts by their first three letters, so the work grows with the words, not with
// the square of the questions.
void other_answers(const std::vector<Row>& rows, const std::vector<Text>& texts,
                   std::vector<Problem>& out) {
    struct Found {
        std::size_t question;
        const std::string* word;
        bool name;
    };
    std::unordered_map<std::string, std::vector<Found>> index;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::set<std::string_view> seen;
        for (std::size_t k = 0; k < texts[i].words.size(); ++k) {
            const std::string& w = texts[i].words[k];
            if (seen.insert(w).second || texts[i].names[k]) {
                index[w.substr(0, 3)].push_back({i, &w, texts[i].names[k]});
            }
        }
    }
    // The questions whose text has a form of the word (written as a name, with `name`).
    auto questions_with = [&](const std::string& w, bool name) {
        std::set<std::size_t> found;
        const auto it = index.find(w.substr(0, 3));
        if (it != index.end()) {
            for (const Found& f : it->second) {
                if ((f.name || !name) && same_word(w, *f.word, false)) {
                    found.insert(f.question);
                }
            }
        }
        return found;
    };
    for (std::size_t j = 0; j < rows.size(); ++j) {
        const int right = letter_index(rows[j]);
        if (right < 0) {
            continue;
        }
        const std::string& answer = rows[j].answers[right];
        const Answer a = answer_words(answer);
        // Small numbers and one-letter answers turn up everywhere; years do not.
        if (a.words.empty() || fold(answer).size() <= 1 ||
            (a.words.size() == 1 && number(a.words[0]) && a.words[0].size() < 3)) {
            continue;
        }
        std::set<std::size_t> holders;
        if (!a.surname.empty()) {
            holders = questions_with(a.surname, true);
        }
        std::set<std::size_t> all = questions_with(a.words[0], false);
        for (std::size_t w = 1; w < a.words.size() && !all.empty(); ++w) {
            std::set<std::size_t> next;
            const std::set<std::size_t> with = questions_with(a.words[w], false);
            std::set_intersection(all.begin(), all.end(), with.begin(), with.end(),
                                  std::inserter(next, next.begin()));
            all = std::move(next);
        }
        holders.insert(all.begin(), all.end());
        holders.erase(j);
        for (std::size_t i : holders) {
            // A text that names the answer in another connection gives nothing away; one about
            // the same subject, or one whose own answer the other text names, does.
            const int other = letter_index(rows[i]);
            const bool mutual =
                other >= 0 && holds(texts[j], answer_words(rows[i].answers[other]), false);
            if (mutual || same_subject(texts[i], texts[j], a.words)) {
                out.push_back({rows[i].line, "treść pytania zdradza poprawną odpowiedź " +
                                                 quoted(answer) + " pytania z wiersza " +
                                                 std::to_string(rows[j].line)});
            }
        }
    }
}

// Levels where the right answer is the one answer longer than all others too often.
void longest_answers(const std::vector<Row>& rows, std::vector<Problem>& out) {
    constexpr double kLimit = 30.0;
    constexpr std::size_t kFewest = 10;  // below this a share says nothing
    std::map<int, std::pair<std::size_t, std::vector<int>>> levels;  // count, lines with the tell
    for (const Row& r : rows) {
        const int right = letter_index(r);
        if (right < 0) {
            continue;
        }
        auto& [count, lines] = levels[r.level];
        ++count;
        if (right_is_unique_longest(r)) {
            lines.push_back(r.line);
        }
    }
    for (const auto& [level, data] : levels) {
        const auto& [count, lines] = data;
        const double share = 100.0 * static_cast<double>(lines.size()) / static_cast<double>(count);
        if (count >= kFewest && share > kLimit) {
            out.push_back({0, "poziom " + std::to_string(level) +
                                  ": poprawna odpowiedź jest jedyną najdłuższą w " +
                                  std::to_string(lines.size()) + " z " + std::to_string(count) +
                                  " pytań (" + percent(share) +
                                  ", więcej niż 30 %), co podpowiada graczom; wiersze " +
                                  line_list(lines)});
        }
    }
}

// The difficulty curve: estimates missing in a file that has them, and a median that does not
// fall from one level to the next.
void curve(const std::vector<Row>& rows, std::vector<Problem>& out) {
    std::map<int, std::vector<double>> estimates;
    std::vector<int> missing;
    for (const Row& r : rows) {
        if (r.difficulty) {
            estimates[r.level].push_back(*r.difficulty);
        } else {
            missing.push_back(r.line);
        }
    }
    if (estimates.empty()) {
        return;
    }
    if (!missing.empty()) {
        out.push_back(
            {0, count_of(missing.size(), "pytanie nie ma", "pytania nie mają", "pytań nie ma") +
                    " oceny trudności; wiersze " + line_list(missing)});
    }
    std::optional<std::pair<int, double>> previous;
    for (auto& [level, values] : estimates) {
        const double m = median(values);
        if (previous && m >= previous->second) {
            out.push_back({0, "mediana trudności poziomu " + std::to_string(level) + " (" +
                                  percent(m) + ") nie jest niższa niż poziomu " +
                                  std::to_string(previous->first) + " (" +
                                  percent(previous->second) + ")"});
        }
        previous = std::pair{level, m};
    }
}

// Whether two questions with the same right answer ask the same thing: most of the meaningful
// words of the shorter text, and at least two of them, are in the other one too. One shared word
// is only a subject ("Kto napisał powieść..." twice about two novels).
bool same_fact(const Text& a, const Text& b, const std::vector<std::string>& answer) {
    const Text& small = a.topics.size() <= b.topics.size() ? a : b;
    const Text& large = &small == &a ? b : a;
    std::size_t shared = 0;
    std::size_t meaningful = 0;
    for (const std::string& t : small.topics) {
        if (std::any_of(answer.begin(), answer.end(),
                        [&](const std::string& w) { return w.starts_with(t); })) {
            continue;
        }
        ++meaningful;
        shared += large.topics.contains(t);
    }
    return shared >= 2 && 2 * shared >= meaningful;
}

// The phrases of a text in double quotes, folded: a title, a line or the start of a proverb.
std::set<std::string> quoted_parts(std::string_view text) {
    std::set<std::string> parts;
    for (std::size_t open = text.find('"'); open != std::string_view::npos;) {
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string_view::npos) {
            break;
        }
        std::string part;
        for (const std::string& w : folded_words(text.substr(open + 1, close - open - 1))) {
            part += (part.empty() ? "" : " ") + w;
        }
        if (!part.empty()) {
            parts.insert(std::move(part));
        }
        open = text.find('"', close + 1);
    }
    return parts;
}

// Difficulties outside what their rating allows.
void rating_ranges(const std::vector<Row>& rows, std::vector<Problem>& out) {
    for (const Row& r : rows) {
        const auto range = std::find_if(kRatingRanges.begin(), kRatingRanges.end(),
                                        [&](const RatingRange& k) { return k.rating == r.rating; });
        if (range == kRatingRanges.end() || !r.difficulty) {
            continue;
        }
        if (*r.difficulty < range->lowest || *r.difficulty > range->highest) {
            out.push_back({r.line, "trudność " + percent(*r.difficulty) + " nie pasuje do oceny " +
                                       quoted(r.rating) + ", która pozwala na " +
                                       percent(range->lowest) + " do " + percent(range->highest)});
        }
    }
}

// Stored breaks: the typesetting rules, and a quoted phrase split although it fits whole.
void stored_breaks(const std::vector<Row>& rows, const Measure& measure,
                   std::vector<Problem>& out) {
    for (const Row& r : rows) {
        if (r.line2.empty()) {
            continue;
        }
        const std::string shown = quoted(r.line1 + " / " + r.line2);
        if (const auto rule = broken_rule(r.line1, r.line2)) {
            out.push_back({r.line, "podział pytania na wiersze łamie zasady składu: " + *rule +
                                       " (" + shown + ")"});
        } else if (splits_quote(r.line1) && measure) {
            const QuestionBreak b = break_question(r.text, measure, kQuestionWidth);
            if (b.status == QuestionBreak::Status::Fits && !splits_quote(b.line1)) {
                out.push_back({r.line,
                               "podział pytania na wiersze rozdziela cytat, choć ten "
                               "zmieściłby się w jednym wierszu (" +
                                   shown + ")"});
            }
        }
    }
}

}  // namespace

std::vector<Problem> template_overuse(const std::vector<Row>& rows) {
    std::map<std::string, std::vector<int>> templates;
    for (const Row& r : rows) {
        const std::string t = question_template(r.text);
        // A template is a sentence of at least two fixed words with a part that changes.
        const auto words = static_cast<std::size_t>(std::count(t.begin(), t.end(), ' ')) + 1;
        std::size_t swapped = 0;
        for (auto at = t.find("…"); at != std::string::npos; at = t.find("…", at + 1)) {
            ++swapped;
        }
        if (swapped > 0 && words - swapped >= 2) {
            templates[t].push_back(r.line);
        }
    }
    std::vector<Problem> out;
    for (const auto& [t, lines] : templates) {
        if (lines.size() > kLimits.template_uses) {
            out.push_back(
                {lines.front(), "szablon " + quoted(t) + " ma " +
                                    count_of(lines.size(), "pytanie", "pytania", "pytań") +
                                    " (wolno najwyżej " + std::to_string(kLimits.template_uses) +
                                    "); wiersze " + line_list(lines)});
        }
    }
    return out;
}

std::vector<Problem> repeated_facts(const std::vector<Row>& rows) {
    // Questions by their folded right answer; only answers that say something on their own.
    std::map<std::string, std::vector<std::size_t>> answers;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int right = letter_index(rows[i]);
        if (right < 0) {
            continue;
        }
        const Answer a = answer_words(rows[i].answers[right]);
        if (a.words.empty() || fold(rows[i].answers[right]).size() <= 2 ||
            (a.words.size() == 1 && number(a.words[0]) && a.words[0].size() < 3)) {
            continue;
        }
        std::string key;
        for (const std::string& w : a.words) {
            key += w + " ";
        }
        answers[key].push_back(i);
    }
    std::vector<Problem> out;
    for (const auto& [key, questions] : answers) {
        if (questions.size() < 2) {
            continue;
        }
        const Answer a = answer_words(rows[questions[0]].answers[letter_index(rows[questions[0]])]);
        std::vector<Text> texts;
        for (std::size_t q : questions) {
            texts.push_back(text_words(rows[q].text));
        }
        for (std::size_t j = 1; j < questions.size(); ++j) {
            for (std::size_t i = 0; i < j; ++i) {
                // The same quoted phrase with the same answer is the same fact however it is
                // asked ("Dokończ przysłowie: ..." and "Jak kończy się przysłowie ...").
                const auto qi = quoted_parts(rows[questions[i]].text);
                const auto qj = quoted_parts(rows[questions[j]].text);
                const bool same_quote = std::any_of(
                    qi.begin(), qi.end(), [&](const std::string& q) { return qj.contains(q); });
                if (same_quote || same_fact(texts[i], texts[j], a.words)) {
                    const Row& r = rows[questions[j]];
                    out.push_back({r.line, "pytanie pyta o ten sam fakt co pytanie z wiersza " +
                                               std::to_string(rows[questions[i]].line) +
                                               " (ta sama poprawna odpowiedź " +
                                               quoted(r.answers[letter_index(r)]) +
                                               " i ten sam temat)"});
                    break;
                }
            }
        }
    }
    return out;
}

std::vector<Problem> middle_lean(const std::vector<Row>& rows) {
    std::map<int, std::pair<std::vector<int>, std::size_t>> levels;  // middle lines, count
    for (const Row& r : rows) {
        const int right = letter_index(r);
        if (right < 0 || !ordered_numbers(r)) {
            continue;
        }
        auto& [middle, count] = levels[r.level];
        ++count;
        if (right == 1 || right == 2) {
            middle.push_back(r.line);
        }
    }
    std::vector<Problem> out;
    for (const auto& [level, data] : levels) {
        const auto& [middle, count] = data;
        const double share =
            100.0 * static_cast<double>(middle.size()) / static_cast<double>(count);
        if (count >= kLimits.middle_fewest && share > kLimits.middle_share) {
            out.push_back(
                {0, "poziom " + std::to_string(level) +
                        ": wśród pytań z liczbami po kolei poprawna jest środkowa (B "
                        "albo C) w " +
                        std::to_string(middle.size()) + " z " + std::to_string(count) + " (" +
                        percent(share) + ", więcej niż " + percent(kLimits.middle_share) +
                        "), więc zgadywanie środka się opłaca; wiersze " + line_list(middle)});
        }
    }
    return out;
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 != 0 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<Problem> find_warnings(const std::vector<Row>& rows, const Measure& measure,
                                   bool stored) {
    std::vector<Text> texts;
    texts.reserve(rows.size());
    for (const Row& r : rows) {
        texts.push_back(text_words(r.text));
    }
    std::vector<Problem> out;
    own_answers(rows, texts, out);
    other_answers(rows, texts, out);
    longest_answers(rows, out);
    for (auto* more : {&middle_lean, &template_overuse, &repeated_facts}) {
        const std::vector<Problem> found = more(rows);
        out.insert(out.end(), found.begin(), found.end());
    }
    curve(rows, out);
    rating_ranges(rows, out);
    if (stored) {
        stored_breaks(rows, measure, out);
    }
    return out;
}

}  // namespace basetool
