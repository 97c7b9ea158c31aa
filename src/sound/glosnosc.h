// The player's volume: keys that turn it down and up in steps, an indicator that shows the
// level for a moment over the screen, and the file that keeps it across starts.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screens/obrazy.h"
#include "toolkit/application.h"

namespace glosnosc {

inline constexpr int kDomyslna = 80;
inline constexpr int kKrok = 10;
inline constexpr int kPokazMs = 1500;
inline constexpr const char* kPlik = "glosnosc.cfg";
inline constexpr std::size_t kLimit = 64;  // bytes read at most: the file holds one number

// The change a key makes: -1 quieter ("-"), +1 louder ("+", "="), 0 not a volume key.
int kierunek(char32_t klawisz);
// The level one step on in `kierunek`, kept within 0..100.
int zmien(int poziom, int kierunek);
// The level held in the file's lines: one whole number 0..100 that is a multiple of the step.
// Anything else (no lines, other text, more lines) gives nothing.
std::optional<int> odczytaj(const std::vector<std::string>& linie);
std::vector<std::string> zapisz(int poziom);

// The volume of the running game: applies the level to the sound channel, reads and writes
// the file, and owns the indicator, created over everything already on `form`.
class Glosnosc {
  public:
    // Reads the file (missing or damaged: the default, without a message) and applies the
    // level. `dzwiek` tells whether the settings' sound switch is on (the indicator then shows
    // a crossed-out speaker; nothing is played either way).
    Glosnosc(tk::Application& app, tk::Form& form, obrazy::Magazyn& magazyn,
             std::function<bool()> dzwiek);
    // Writes a level not yet kept.
    ~Glosnosc();
    Glosnosc(const Glosnosc&) = delete;
    Glosnosc& operator=(const Glosnosc&) = delete;

    // Handles a volume key (true: the key was one and is used up).
    bool klawisz(char32_t k);
    int poziom() const { return poziom_; }

    tk::Picture* wskaznik;  // the plate; the steps and the figure are its children
    tk::Label* procent;
    std::array<tk::Picture*, 10> kreski{};
    tk::Timer schowaj;

  private:
    void pokaz();
    // Writes the level to the file when it changed since the last write: when the indicator
    // goes, and at the end, so that holding a key down does not write at every step.
    void zachowaj();

    tk::Application& app_;
    obrazy::Magazyn& magazyn_;
    std::function<bool()> dzwiek_;
    int poziom_ = kDomyslna;
    bool zmieniona_ = false;
};

}  // namespace glosnosc
