// Breaking a question into the game's two lines: balanced, as Polish typesetting wants it, and
// in time linear in the length of the question.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace basetool {

// Width in pixels of a UTF-8 text in the game's question font (DejaVu Sans Bold, 13 px).
using Measure = std::function<int(std::string_view utf8)>;

// No character the game can store is narrower than this in the question font, so a text of more
// than width / kNarrowestGlyph characters cannot fit a line of that width. Lets the tool refuse
// a far too long text without measuring it.
inline constexpr int kNarrowestGlyph = 3;

// The most characters two lines of `width` pixels could ever hold (the space between included).
constexpr std::size_t max_question_chars(int width) {
    return static_cast<std::size_t>(2 * (width / kNarrowestGlyph) + 1);
}

// Code points of a UTF-8 text (invalid bytes count one each).
std::size_t code_points(std::string_view utf8);

struct QuestionBreak {
    enum class Status {
        Fits,         // both lines fit and no rule is broken
        BreaksRules,  // the lines fit only if a typesetting rule is broken; `rule` says which
        TooWide,      // no break fits at all
        FarTooLong,   // longer than two lines could ever hold; nothing was measured
    };
    Status status = Status::TooWide;
    std::string line1, line2;
    int width1 = 0, width2 = 0;  // not measured for FarTooLong
    std::string rule;            // for BreaksRules: the rule the only fitting break breaks
};

// Breaks a question into two lines at a space so that the longer line is as short as possible
// (the first of equals), never leaving a one-letter word (a, i, o, u, w, z) at the end of the
// first line or a number apart from the word after it, and keeping a quoted phrase on one line
// where a break outside it fits. A single word stays on line 1. Word widths are measured once
// and summed; only the few best breaks are measured whole.
QuestionBreak break_question(std::string_view text, const Measure& measure, int width);

// The typesetting rule that a break between `line1` and `line2` breaks, as a Polish phrase
// ("jednoliterowe słowo „w” na końcu pierwszego wiersza"); nullopt when it breaks none. Quoted
// phrases are not judged here: splitting one may be unavoidable.
std::optional<std::string> broken_rule(std::string_view line1, std::string_view line2);

// Whether the break leaves a quoted phrase split between the lines (an odd number of '"' on
// the first line).
bool splits_quote(std::string_view line1);

}  // namespace basetool
