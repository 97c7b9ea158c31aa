/*
 * Reduces text to a form in which case and Polish diacritics no longer matter. Both public
 * functions decode UTF-8 one code point at a time and pass it through the same folding, so their
 * results can be compared. One keeps the whole text, the other cuts it into words.
 */
#include "words.h"

#include "toolkit/ascii.h"
#include "toolkit/utf8.h"

namespace basetool {

namespace {

char32_t fold_char(char32_t c) {
    if (c < 0x80) {
        return tk::ascii_lower(c);
    }
    switch (c) {
        case U'ą':
        case U'Ą':
            return 'a';
        case U'ć':
        case U'Ć':
            return 'c';
        case U'ę':
        case U'Ę':
            return 'e';
        case U'ł':
        case U'Ł':
            return 'l';
        case U'ń':
        case U'Ń':
            return 'n';
        case U'ó':
        case U'Ó':
            return 'o';
        case U'ś':
        case U'Ś':
            return 's';
        case U'ź':
        case U'Ź':
        case U'ż':
        case U'Ż':
            return 'z';
        default:
            return c;
    }
}

// Expects a folded character, which is why A to Z is not tested.
bool word_char(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c >= 0x80;
}

}  // namespace

std::string fold(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        // The loop has no increment and relies on decode_utf8 to advance i. Undecodable input is
        // dropped here, whereas folded_words treats it as a separator.
        if (const auto c = tk::decode_utf8(utf8, i)) {
            tk::append_utf8(out, fold_char(*c));
        }
    }
    return out;
}

std::vector<std::string> folded_words(std::string_view utf8, std::vector<bool>* capitals) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = tk::decode_utf8(utf8, i);
        const char32_t f = c ? fold_char(*c) : U' ';
        if (word_char(f)) {
            if (word.empty() && capitals) {
                // Folding changes a capital; of lower-case letters only those with diacritics.
                const bool lower_polish = *c == U'ą' || *c == U'ć' || *c == U'ę' || *c == U'ł' ||
                                          *c == U'ń' || *c == U'ó' || *c == U'ś' || *c == U'ź' ||
                                          *c == U'ż';
                // Dereferencing c is valid because a failed decode became a space, which never
                // gets here. "Łódź" gives true, "łódź" false, though both fold to "lodz".
                capitals->push_back(f != *c && !lower_polish);
            }
            tk::append_utf8(word, f);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            // A moved-from string has unspecified content, and the empty() tests need it empty.
            word.clear();
        }
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace basetool
