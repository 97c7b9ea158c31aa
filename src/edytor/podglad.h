// The editor's preview: a question drawn in the question area exactly as the board shows it,
// by the game's own compositor, controls, pictures and letters, as a PNG picture.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "toolkit/text.h"

namespace edytor {

class Podglad {
  public:
    // `litery` draws the text (the game's renderer); the pictures are the game's built-in ones.
    explicit Podglad(std::unique_ptr<tk::TextRenderer> litery);
    ~Podglad();
    Podglad(const Podglad&) = delete;
    Podglad& operator=(const Podglad&) = delete;

    // The question area with the two lines and four answers (UTF-8), as a PNG file, at the
    // screen's scale `skala` (1 or 2: sharp on a phone's dense screen).
    std::string rysuj(const std::string& pyt1, const std::string& pyt2,
                      const std::array<std::string, 4>& odpowiedzi, int skala = 1);

  private:
    struct Stan;
    std::unique_ptr<tk::TextRenderer> litery_;
    std::array<std::unique_ptr<Stan>, 2> stany_;  // one application per scale, made on first use
};

}  // namespace edytor
