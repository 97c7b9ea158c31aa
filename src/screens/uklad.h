// Places and sizes of the main screen that the picture generator of the build and the
// question-base tool must agree on with the game: the question area with its answer boxes and
// text labels, and the menu buttons on the panel. Design pixels of the 1024 x 768 layout;
// plain numbers, so that programs without the toolkit can read them too.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace uklad {

struct Prostokat {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The answer letters, in the order of the boxes; also the names of the box pictures.
inline constexpr std::string_view kLitery = "ABCD";
inline std::string litera(int i) {
    return std::string(1, kLitery[static_cast<std::size_t>(i)]);
}

// The question area on the screen; each picture of it has its size.
inline constexpr Prostokat kPolePytania{0, 496, 830, 190};

// Inside the question area: the two question lines, the answer boxes and the left-top corners
// of the answers' texts.
inline constexpr Prostokat kPytanie1{108, 12, 617, 16};
inline constexpr Prostokat kPytanie2{108, 34, 617, 16};
inline constexpr std::array<Prostokat, 4> kPudelka{
    {{85, 66, 330, 40}, {422, 65, 330, 40}, {85, 109, 330, 40}, {422, 109, 330, 40}}};
inline constexpr std::array<Prostokat, 4> kOdpowiedzi{
    {{132, 78, 0, 0}, {474, 78, 0, 0}, {132, 122, 0, 0}, {474, 122, 0, 0}}};

// Height in pixels of the bold sans letters of the question and answer labels.
inline constexpr int kPismoPytan = 13;

// The width an answer's text may take: from its label's left edge to its box's right edge.
constexpr int szerokosc_odpowiedzi(int i) {
    const auto k = static_cast<std::size_t>(i);
    return kPudelka[k].x + kPudelka[k].w - kOdpowiedzi[k].x;
}

// The panel on the right and the menu buttons on it (their pictures have their size and show
// the panel behind them).
inline constexpr Prostokat kPanel{830, 0, 194, 768};
struct Przycisk {
    std::string_view nazwa;  // control and picture name
    std::string_view napis;  // the text drawn in the picture
    Prostokat miejsce;
    bool blokowany;  // has a picture for the locked menu ("_nie")
};
inline constexpr std::array<Przycisk, 5> kPrzyciski{{
    {"nowa_gra", "NOWA GRA", {841, 572, 177, 25}, true},
    {"o_programie", "O PROGRAMIE", {841, 609, 177, 25}, true},
    {"ustawienia", "USTAWIENIA", {841, 646, 177, 25}, true},
    {"wyjdz", "WYJDŹ", {841, 687, 177, 25}, false},
    {"zrezygnuj", "ZREZYGNUJ", {841, 414, 177, 28}, false},
}};

// The studio beyond the board, on a screen of another shape than the layout's: a piece on
// each side as tall as the board and a piece above and below as wide as it. Their pictures
// continue the board's pictures without a seam; the side pieces are wide enough for 21:9 and
// the top and bottom ones tall enough for a portrait screen.
inline constexpr Prostokat kStudioLewo{-400, 0, 400, 768};
inline constexpr Prostokat kStudioPrawo{1024, 0, 400, 768};
inline constexpr Prostokat kStudioGora{0, -540, 1024, 540};
// The board's bottom strip ends a row above the board's last one (the layout is 767 rows
// tall): the piece below starts there.
inline constexpr Prostokat kStudioDol{0, 767, 1024, 540};
// Where the studio photograph lies on the board.
inline constexpr Prostokat kZdjecie{0, 144, 830, 545};

}  // namespace uklad
