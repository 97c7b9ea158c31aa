// What the tests need of the system beyond the game's own toolkit.
#pragma once

#include <filesystem>
#include <string>

namespace wsparcie {

// Makes a named pipe at `p`; false where the system has no such thing in a folder.
bool zrob_potok(const std::filesystem::path& p);
// A special file standing where a file should be (a link to a device); false where it cannot.
bool zrob_urzadzenie(const std::filesystem::path& p);
// Sets a variable of the environment.
void ustaw_zmienna(const char* nazwa, const char* wartosc);

}  // namespace wsparcie

namespace wsparcie {

// What the system's own Windows-1250 converter makes of one byte: false when there is no
// converter; `przypisany` false for a byte with no character.
bool cp1250_systemu(unsigned char bajt, std::string& utf8, bool& przypisany);

}  // namespace wsparcie
