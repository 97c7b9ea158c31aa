// The audience's vote from their phones: one vote per phone per question, a second vote from
// the same phone replaces its first, and the shares in whole percents.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace impreza {

enum class WynikGlosu {
    Przyjety,      // the phone's first vote
    Zastapiony,    // the phone had voted; its new vote counts instead
    Zamkniete,     // no vote open, or a vote other than the one asked about
    Niedozwolona,  // an answer removed from play, or no answer at all
};

class Glosowanie {
  public:
    // Opens vote number `nr` on the answers still in play; forgets any earlier vote.
    void otworz(std::uint32_t nr, const std::array<bool, 4>& do_wyboru);
    WynikGlosu glosuj(std::uint32_t nr, std::string_view urzadzenie, int litera);
    // Closes the vote; its counts stay readable until the next one opens.
    void zamknij() { otwarte_ = false; }
    // Closes it and forgets its votes (the question it belonged to is over).
    void porzuc();

    bool otwarte() const { return otwarte_; }
    std::uint32_t nr() const { return nr_; }
    const std::array<bool, 4>& do_wyboru() const { return do_wyboru_; }
    const std::array<int, 4>& liczby() const { return liczby_; }
    int glosow() const { return static_cast<int>(glosy_.size()); }
    bool zaglosowal(std::string_view urzadzenie) const;

  private:
    bool otwarte_ = false;
    std::uint32_t nr_ = 0;
    std::array<bool, 4> do_wyboru_{};
    std::array<int, 4> liczby_{};
    std::unordered_map<std::string, int> glosy_;  // device -> answer 0..3
};

// Whole percents adding up to 100 by the largest remainder: each answer gets the whole part of
// its share, and the points left go to the largest fractional parts (ties to the answer with
// more votes, then to the earlier letter). No votes at all gives four zeros.
std::array<int, 4> procenty(const std::array<int, 4>& liczby);

}  // namespace impreza
