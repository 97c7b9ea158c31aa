// The five settings and their file "conf.cfg": five lines of decimal numbers, one per setting,
// read by the side window into the texts of its switches and written back from them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ustawienia {

inline constexpr std::string_view kPlik = "conf.cfg";
// The file holds five short lines; anything larger is damaged.
inline constexpr std::size_t kLimit = 4096;
inline constexpr std::string_view kPlikPakietu = "Extra/sel1.wav";   // the pack is installed
inline constexpr std::string_view kPlikPodpowiedzi = "godmode.txt";  // hints are offered

// Texts of the switches; the game compares them exactly.
inline constexpr std::string_view kKomputer = "KOMPUTER";
inline constexpr std::string_view kKlawiatura = "KLAWIATURA";
inline constexpr std::string_view kBrak = "BRAK";
inline constexpr std::string_view kWlaczony = "WŁĄCZONY";
inline constexpr std::string_view kWylaczony = "WYŁĄCZONY";
inline constexpr std::string_view kTak = "TAK";
inline constexpr std::string_view kNie = "NIE";
inline constexpr std::string_view kPodpowiedziWl = "WŁĄCZ PODPOWIEDZI";    // hints on
inline constexpr std::string_view kPodpowiedziWyl = "WYŁĄCZ PODPOWIEDZI";  // hints off
inline constexpr std::string_view kOn = "ON";
inline constexpr std::string_view kOff = "OFF";

// A line as a switch: a decimal number (optional sign, digits only), non-zero meaning on;
// nothing for any other text.
std::optional<bool> przelacznik(std::string_view linia);

// What one reading of the file gave. Reading goes line by line and stops at the first line
// that is missing or not a number; the settings of that line and of the ones after it stay
// empty, so the window keeps what it showed for them. A first line that is not a number is no
// fault: the sound is off.
struct Odczyt {
    std::optional<bool> dzwiek;              // line 1
    std::optional<std::string> prowadzacy;   // line 2
    std::optional<std::string> pakiet;       // line 3, or "BRAK" without the pack
    std::optional<std::string> tudum;        // line 4
    std::optional<std::string> podpowiedzi;  // line 5, only when hints are offered
    std::string blad;                        // Polish message, empty when all went well
};

// `linie` are the file's lines; `jest_pakiet` and `sa_podpowiedzi` tell whether the two
// marker files exist (without them lines 3 and 5 are not read).
Odczyt odczytaj(const std::vector<std::string>& linie, bool jest_pakiet, bool sa_podpowiedzi);

// The settings as the window holds them, for saving.
struct Stan {
    bool dzwiek = false;
    std::string prowadzacy;
    std::string pakiet;
    std::string tudum;
    std::string podpowiedzi;
};

// The five lines of "0" and "1" that hold the settings.
std::vector<std::string> do_zapisu(const Stan& s);

// Messages about the file.
// `powod` says why, in Polish (tk::system_reason).
// The file cannot be read; one that is there is kept until the player changes a setting.
std::string blad_odczytu(const std::string& powod, bool brak_pliku);
std::string blad_zapisu(const std::string& powod);  // the file cannot be written

}  // namespace ustawienia
