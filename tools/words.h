// Words of a question as the give-away checks compare them: case and Polish diacritics folded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace basetool {

// Lower case, Polish letters without their diacritics ("Łódź" -> "lodz"); other characters kept.
std::string fold(std::string_view utf8);

// The folded words of a text: runs of letters and digits; everything else separates them. With
// `capitals`, also whether each word began with a capital letter.
std::vector<std::string> folded_words(std::string_view utf8, std::vector<bool>* capitals = nullptr);

}  // namespace basetool
