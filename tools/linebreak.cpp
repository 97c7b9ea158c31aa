/*
 * Splits a text at a space into two lines and names the typesetting rule that a given split
 * breaks. break_question cuts the text into words, estimates each possible break from the widths
 * of single words, and has the caller's measure function check the most promising ones whole. It
 * tries breaks outside quotes first, then those that keep the word rules, then all of them.
 * broken_rule uses the same word tests, so choosing a break and naming a broken rule agree.
 */
#include "linebreak.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <string_view>

#include "toolkit/utf8.h"

namespace basetool {

namespace {

// Breaks whose estimated longer line is within this many pixels of the best estimate are
// measured whole; the estimate differs from the real width only by kerning at the spaces.
constexpr int kEstimateSlack = 6;
constexpr std::size_t kMeasuredBreaks = 16;

// The size is in bytes, so only the listed ASCII letters match; a two-byte letter such as „ó” does
// not.
bool one_letter_word(std::string_view w) {
    return w.size() == 1 && std::string_view("aiouwzAIOUWZ").find(w[0]) != std::string_view::npos;
}

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// A Roman numeral of two or more letters ("II", "XIX"), as in "Ramzes II" or "XIX wiek".
bool roman_numeral(std::string_view w) {
    if (w.size() < 2 || w.find_first_not_of("IVXLCDM") != std::string_view::npos) {
        return false;
    }
    // Values must not rise by more than one step at a time, and no letter four times running.
    auto value = [](char c) {
        switch (c) {
            case 'I':
                return 1;
            case 'V':
                return 5;
            case 'X':
                return 10;
            case 'L':
                return 50;
            case 'C':
                return 100;
            case 'D':
                return 500;
            default:
                return 1000;
        }
    };
    int run = 1;
    for (std::size_t i = 1; i < w.size(); ++i) {
        run = w[i] == w[i - 1] ? run + 1 : 1;
        if (run > 3 || value(w[i]) > 10 * value(w[i - 1])) {
            return false;
        }
    }
    return true;
}

// "1138", "1,5", "12:30", "XIX": a number that belongs with the word after it.
bool number_word(std::string_view w) {
    if (roman_numeral(w)) {
        return true;
    }
    // Both ends must be digits, so "1138," with its comma is no number here. The empty test comes
    // first because front() and back() need a character.
    if (w.empty() || !digit(w.front()) || !digit(w.back())) {
        return false;
    }
    return std::all_of(w.begin(), w.end(),
                       [](char c) { return digit(c) || c == '.' || c == ',' || c == ':'; });
}

// Whether a word starts with a letter or a digit (a quotation mark before it does not count).
bool starts_word(std::string_view w) {
    if (!w.empty() && w.front() == '"') {
        w.remove_prefix(1);
    }
    if (w.empty()) {
        return false;
    }
    // Bytes from 0x80 up pass undecoded, so "łódź" counts as a word. Without the cast they would
    // be negative where char is signed, and the comparison would fail.
    const auto c = static_cast<unsigned char>(w.front());
    return c >= 0x80 || std::isalnum(c) != 0;
}

// Runs of spaces give no empty words. The results are views into `text`, which must outlive them.
std::vector<std::string_view> split_words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t space = text.find(' ', start);
        const std::size_t end = space == std::string_view::npos ? text.size() : space;
        if (end > start) {
            words.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return words;
}

std::string join_words(const std::vector<std::string_view>& words, std::size_t from,
                       std::size_t to) {
    std::string s;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) {
            s += ' ';
        }
        s += words[i];
    }
    return s;
}

struct Candidate {
    std::size_t after;  // the break follows word `after` (0-based)
    int estimate;       // estimated width of the longer line
};

}  // namespace

std::size_t code_points(std::string_view utf8) {
    std::size_t n = 0;
    // decode_utf8 moves i itself, so the loop ends only if it advances past invalid bytes too.
    for (std::size_t i = 0; i < utf8.size(); ++n) {
        tk::decode_utf8(utf8, i);
    }
    return n;
}

std::optional<std::string> broken_rule(std::string_view line1, std::string_view line2) {
    const auto last_space = line1.rfind(' ');
    const std::string_view last =
        last_space == std::string_view::npos ? line1 : line1.substr(last_space + 1);
    const std::string_view next = line2.substr(0, line2.find(' '));
    if (one_letter_word(last)) {
        return "jednoliterowe słowo „" + std::string(last) + "” na końcu pierwszego wiersza";
    }
    if (number_word(last) && starts_word(next)) {
        return "liczba „" + std::string(last) + "” oddzielona od słowa „" + std::string(next) + "”";
    }
    return std::nullopt;
}

bool splits_quote(std::string_view line1) {
    return std::count(line1.begin(), line1.end(), '"') % 2 != 0;
}

QuestionBreak break_question(std::string_view text, const Measure& measure, int width) {
    using Status = QuestionBreak::Status;
    QuestionBreak result;
    if (code_points(text) > max_question_chars(width)) {
        result.status = Status::FarTooLong;
        return result;
    }
    const std::vector<std::string_view> words = split_words(text);
    // With fewer than two words there is no break to choose. Returning here also keeps
    // words.size() - 1 below from wrapping round and `all` from being empty.
    if (words.size() <= 1) {
        result.line1 = words.empty() ? std::string() : std::string(words[0]);
        result.width1 = measure(result.line1);
        result.status = result.width1 <= width ? Status::Fits : Status::TooWide;
        return result;
    }
    // Each word measured once; a line's estimated width is the sum of its words and spaces.
    std::vector<int> prefix(words.size() + 1, 0);
    for (std::size_t i = 0; i < words.size(); ++i) {
        prefix[i + 1] = prefix[i] + measure(words[i]);
    }
    // The width of a space between letters, taken as a difference; max keeps kerning from making
    // it negative.
    const int space = std::max(0, measure("x x") - 2 * measure("x"));
    // For word widths 40, 30, 50 and a space of 4, a break after word 0 gives lines of 40 and 80 +
    // 4 = 84, so 84; after word 1 it gives 70 + 4 = 74 and 50, so 74. `after` must be at most
    // words.size() - 2, or the count of spaces wraps.
    auto estimate = [&](std::size_t after) {
        const int first = prefix[after + 1] + static_cast<int>(after) * space;
        const int second = prefix[words.size()] - prefix[after + 1] +
                           static_cast<int>(words.size() - after - 2) * space;
        return std::max(first, second);
    };
    // The best of a set of breaks, measured whole.
    auto best_of = [&](const std::vector<std::size_t>& breaks) -> std::optional<QuestionBreak> {
        if (breaks.empty()) {
            return std::nullopt;
        }
        std::vector<Candidate> c;
        c.reserve(breaks.size());
        for (std::size_t after : breaks) {
            c.push_back({after, estimate(after)});
        }
        std::stable_sort(c.begin(), c.end(), [](const Candidate& a, const Candidate& b) {
            return a.estimate < b.estimate;
        });
        std::optional<QuestionBreak> best;
        for (std::size_t k = 0; k < c.size() && k < kMeasuredBreaks; ++k) {
            // The list is sorted, so the first estimate outside the slack ends the search: with a
            // best of 200, 206 is still measured and 207 is not.
            if (k > 0 && c[k].estimate > c[0].estimate + kEstimateSlack) {
                break;
            }
            QuestionBreak b;
            b.line1 = join_words(words, 0, c[k].after + 1);
            b.line2 = join_words(words, c[k].after + 1, words.size());
            b.width1 = measure(b.line1);
            b.width2 = measure(b.line2);
            const int longer = std::max(b.width1, b.width2);
            // On equal real widths the shorter first line wins, because the order by estimate need
            // not put the earlier break first.
            if (!best || longer < std::max(best->width1, best->width2) ||
                (longer == std::max(best->width1, best->width2) &&
                 b.line1.size() < best->line1.size())) {
                best = std::move(b);
            }
        }
        // `best` is set by now: the list is not empty and its first candidate is always measured.
        best->status =
            std::max(best->width1, best->width2) <= width ? Status::Fits : Status::TooWide;
        return best;
    };
    std::vector<std::size_t> all(words.size() - 1);
    std::iota(all.begin(), all.end(), std::size_t{0});
    std::vector<std::size_t> by_rules, outside_quotes;
    int quotes = 0;
    for (std::size_t after : all) {
        // Counted before the rules can skip this word, so that `quotes` covers the whole first
        // line up to the break.
        quotes += static_cast<int>(std::count(words[after].begin(), words[after].end(), '"'));
        if (one_letter_word(words[after]) ||
            (number_word(words[after]) && starts_word(words[after + 1]))) {
            continue;
        }
        by_rules.push_back(after);
        if (quotes % 2 == 0) {
            outside_quotes.push_back(after);
        }
    }
    // The order is the preference: a break inside a quote is accepted only when the best one
    // outside quotes is too wide, even if it would balance better.
    for (const auto* set : {&outside_quotes, &by_rules}) {
        if (auto b = best_of(*set); b && b->status == Status::Fits) {
            return std::move(*b);
        }
    }
    QuestionBreak any = *best_of(all);
    if (any.status == Status::Fits) {
        // A fitting break that keeps the rules would have been returned by the loop above, so this
        // one breaks a rule and broken_rule can name it.
        any.status = Status::BreaksRules;
        any.rule = broken_rule(any.line1, any.line2).value_or("");
    }
    return any;
}

}  // namespace basetool
