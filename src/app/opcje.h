// The program's options, described once: the help (--help) and the manual page are made from
// this table.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace opcje {

struct Opcja {
    std::string_view nazwa;    // "--size"
    std::string_view wartosc;  // what follows it ("SZERxWYS"), empty for none
    std::string_view opis;     // one sentence, in lower case, without a full stop
    std::string_view dalej{};  // more words, shown on the next line of the help
};

std::span<const Opcja> tabela();

// The text of --help.
std::string pomoc();
// The manual page's synopsis and options, in its own markup.
std::string skladnia_man();
std::string opcje_man();

}  // namespace opcje
