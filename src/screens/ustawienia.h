// The five settings as a value, the texts their switches show, and their file "conf.cfg": five
// lines of decimal numbers, one per setting.
#pragma once

#include <cstdint>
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

enum class Prowadzacy : std::uint8_t { komputer, klawiatura };
// The extra sound pack: not installed, or installed and switched on or off.
enum class Pakiet : std::uint8_t { brak, wlaczony, wylaczony };

// The settings the game runs with; the side window shows and edits them. The values are those
// its switches show before the file is read.
struct Ustawienia {
    bool dzwiek = true;  // as the switch shows it; the game's own sound flag is the state's
    Prowadzacy prowadzacy = Prowadzacy::komputer;
    Pakiet pakiet = Pakiet::brak;
    bool tudum = true;        // the keyboard host's jingle leads on to the question by itself
    bool podpowiedzi = true;  // the answer hint line is shown
    friend bool operator==(const Ustawienia&, const Ustawienia&) = default;
};

// Texts of the switches.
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

std::string_view napis_dzwieku(bool wlaczony);
std::string_view napis(Prowadzacy p);
std::string_view napis(Pakiet p);
std::string_view napis_tudum(bool wlaczone);
std::string_view napis_podpowiedzi(bool wlaczone);

// What one reading of the file gave. Reading goes line by line and stops at the first line
// that is missing or not a number; the settings of that line and of the ones after it stay
// empty, so the game keeps what it had for them. A first line that is not a number is no
// fault: the sound is off.
struct Odczyt {
    std::optional<bool> dzwiek;            // line 1
    std::optional<Prowadzacy> prowadzacy;  // line 2
    std::optional<Pakiet> pakiet;          // line 3, or "not installed" without the pack
    std::optional<bool> tudum;             // line 4
    std::optional<bool> podpowiedzi;       // line 5, only when hints are offered
    std::string blad;                      // Polish message, empty when all went well
};

// `linie` are the file's lines; `jest_pakiet` and `sa_podpowiedzi` tell whether the two
// marker files exist (without them lines 3 and 5 are not read).
Odczyt odczytaj(const std::vector<std::string>& linie, bool jest_pakiet, bool sa_podpowiedzi);

// The settings with what a reading gave put in.
Ustawienia zastosuj(Ustawienia u, const Odczyt& o);

// The five lines of "0" and "1" that hold the settings.
std::vector<std::string> do_zapisu(const Ustawienia& u);

// Messages about the file.
// `powod` says why, in Polish (tk::system_reason).
// The file cannot be read; one that is there is kept until the player changes a setting.
std::string blad_odczytu(const std::string& powod, bool brak_pliku);
std::string blad_zapisu(const std::string& powod);  // the file cannot be written

}  // namespace ustawienia
