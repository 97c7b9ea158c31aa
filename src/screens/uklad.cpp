// The main screen's layout: one table of every control with its place, first picture and look,
// and the loop that builds it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "screens/ekran.h"
#include "screens/uklad.h"

namespace uklad {

namespace {

// The height comes from kPismoPytan and not from a literal because programs outside the game share
// that number; a size changed only here would part the labels from it.
constexpr tk::Font kVerdana13{true, false, uklad::kPismoPytan};
// Serves the podpow label twice: its row in the table sets this font and zbuduj measures the
// hint's texts with it. Both must use the same one, or the measured width is not the drawn one.
constexpr tk::Font kSans11{false, false, 11};
constexpr tk::Font kPogrubiona27{true, false, 27};
constexpr tk::Font kPogrubiona29{true, false, 29};
constexpr tk::Font kPogrubiona32{true, false, 32};
// Shared by the banner and its shadow, two labels of equal size set 2 pixels apart each way (62,
// 306 against 60, 304), so their letters stay in step.
constexpr std::string_view kBrawo = "BRAWO! WYGRAŁEŚ MILION ZŁOTYCH!";

constexpr tk::Rect prostokat(const uklad::Prostokat& p) {
    return {p.x, p.y, p.w, p.h};
}

// The place of a menu button in the table the picture generator shares.
constexpr tk::Rect przycisk(std::string_view nazwa) {
    // A linear search by exact name: "zrezygnuj" runs to the last entry and gives {841, 414, 177,
    // 28}. A name that matches no entry ends in the default rectangle below without any error, so
    // a misspelt row still builds.
    for (const uklad::Przycisk& p : uklad::kPrzyciski) {
        if (p.nazwa == nazwa) {
            return prostokat(p.miejsce);
        }
    }
    return {};
}

// Picks the toolkit control zbuduj creates: Picture, Label, Edit or Image32, in this order. The
// field in Ekran that receives it must point to the same type.
enum class Rodzaj : std::uint8_t { obraz, napis, pole, pole_pytania };
// Where a picture's first image comes from.
enum class Zrodlo : std::uint8_t { brak, bitmapa, jpeg, png, png_przezroczysty };

// Where the screen keeps a control.
using Uchwyt = void (*)(Ekran&, tk::Control&);
// Each field gets its own instance of this function, so a table row can hold a plain function
// pointer. T is read off the field itself: for a Label* field it is Label.
template <auto Pole>
void do_pola(Ekran& f, tk::Control& c) {
    using T = std::remove_pointer_t<std::remove_reference_t<decltype(f.*Pole)>>;
    // The cast is not checked at run time: a row whose rodzaj creates another type than the field
    // points to can compile and still leave a wrong pointer here.
    f.*Pole = &static_cast<T&>(c);
}
// The same for one slot of an array of pointers, with the index fixed at compile time. Rows of a
// group, such as slupek 0 to 3, keep the order A, B, C, D that kLitery gives the answers.
template <auto Tablica, std::size_t I>
void do_tablicy(Ekran& f, tk::Control& c) {
    using T =
        std::remove_pointer_t<typename std::remove_reference_t<decltype(f.*Tablica)>::value_type>;
    (f.*Tablica)[I] = &static_cast<T&>(c);
}

struct Styl {
    tk::Font font;
    tk::Color kolor;
    tk::Align wyrownanie;
    // Rows that set this give width and height 0 in miejsce, as podpowiedz does with {450, 398, 0,
    // 0}: only the left-top corner counts there.
    bool dopasuj;  // sized to its text
    std::string_view tekst;
};

// One control of the main screen, in drawing order.
struct Element {
    std::string_view nazwa;
    Rodzaj rodzaj;
    tk::Rect miejsce;  // design pixels; inside the question area for its children
    Uchwyt uchwyt;
    // Makes ekran.animation the parent, which is known only once its own row has been built; rows
    // with this flag must therefore stay below the "animation" row.
    bool w_polu_pytania = false;
    // Rows inside the question area leave this false: their places count from the area's corner,
    // so an offset added to them would shift them within it.
    bool wysrodkowany = false;  // moved by the centring offset at start-up
    // With brak the picture starts empty, as zdjecie and animacja do.
    Zrodlo zrodlo = Zrodlo::brak;
    // A name in the Magazyn, which may repeat: the four feet all name "stopka" and share one
    // decoded picture.
    std::string_view obrazek{};
    // Read only for Rodzaj::napis; the other kinds leave it at its default.
    Styl styl{};
};

constexpr Styl napis_pytania(tk::Align a, bool dopasuj) {
    return {kVerdana13, tk::colors::silver, a, dopasuj, ""};
}
constexpr Styl kProcent{kSans11, tk::colors::white, tk::Align::Left, false, "100%"};

using R = Rodzaj;
using Z = Zrodlo;
using F = Ekran;
// clang-format off
const Element kElementy[] = {
    // The studio beyond the board, shown only on a screen of another shape.
    {"studio_lewo", R::obraz, prostokat(uklad::kStudioLewo), do_tablicy<&F::studio, 0>},
    {"studio_prawo", R::obraz, prostokat(uklad::kStudioPrawo), do_tablicy<&F::studio, 1>},
    {"studio_gora", R::obraz, prostokat(uklad::kStudioGora), do_tablicy<&F::studio, 2>},
    {"studio_dol", R::obraz, prostokat(uklad::kStudioDol), do_tablicy<&F::studio, 3>},
    {"zdjecie", R::obraz, prostokat(uklad::kZdjecie), do_pola<&F::zdjecie>, false, true},
    {"animacja", R::obraz, {0, 497, 830, 190}, do_pola<&F::animacja>, false, true},
    {"panel", R::obraz, prostokat(uklad::kPanel), do_pola<&F::panel>, false, true, Z::png, "panel"},
    {"telefon", R::obraz, {835, 9, 62, 39}, do_pola<&F::telefon>, false, true},
    {"publicznosc", R::obraz, {897, 9, 62, 39}, do_pola<&F::publicznosc>, false, true},
    {"fifti", R::obraz, {959, 9, 62, 39}, do_pola<&F::fifti>, false, true},
    {"nowa_gra", R::obraz, przycisk("nowa_gra"), do_pola<&F::nowa_gra>, false, true, Z::png, "nowa_gra"},
    {"o_programie", R::obraz, przycisk("o_programie"), do_pola<&F::o_programie>, false, true, Z::png, "o_programie"},
    {"ustawienia", R::obraz, przycisk("ustawienia"), do_pola<&F::ustawienia>, false, true, Z::png, "ustawienia"},
    {"wyjdz", R::obraz, przycisk("wyjdz"), do_pola<&F::wyjdz>, false, true, Z::png, "wyjdz"},
    {"zrezygnuj", R::obraz, przycisk("zrezygnuj"), do_pola<&F::zrezygnuj>, false, true, Z::png, "zrezygnuj"},
    {"tabelka", R::obraz, {833, 76, 191, 282}, do_pola<&F::tabelka>, false, true, Z::jpeg, "tabela_0"},
    // The phone-a-friend bubble.
    {"telefon_tlo", R::obraz, {308, 316, 236, 147}, do_pola<&F::telefon_tlo>, false, true, Z::png_przezroczysty, "telefon_tlo"},
    {"kolega", R::napis, {310, 360, 227, 16}, do_pola<&F::kolega>, false, true, Z::brak, {},
     {kVerdana13, tk::colors::silver, tk::Align::Center, false, "Wydaje mi się, że to będzie"}},
    {"cap_odpowiedz", R::napis, {366, 408, 0, 0}, do_pola<&F::cap_odpowiedz>, false, true, Z::brak, {},
     {kVerdana13, tk::colors::silver, tk::Align::Left, true, "odpowiedź"}},
    {"podpowiedz", R::napis, {450, 398, 0, 0}, do_pola<&F::podpowiedz>, false, true, Z::brak, {},
     {kPogrubiona27, tk::colors::maroon, tk::Align::Left, true, "A"}},
    // The audience chart: background, feet, bars, caps, percentages.
    {"publika_tlo", R::obraz, {649, 198, 167, 258}, do_pola<&F::publika_tlo>, false, true, Z::png_przezroczysty, "publika_tlo"},
    {"dol_a", R::obraz, {664, 420, 26, 3}, do_tablicy<&F::dol_, 0>, false, true, Z::bitmapa, "stopka"},
    {"dol_b", R::obraz, {698, 420, 26, 3}, do_tablicy<&F::dol_, 1>, false, true, Z::bitmapa, "stopka"},
    {"dol_c", R::obraz, {732, 420, 26, 3}, do_tablicy<&F::dol_, 2>, false, true, Z::bitmapa, "stopka"},
    {"dol_d", R::obraz, {766, 420, 26, 3}, do_tablicy<&F::dol_, 3>, false, true, Z::bitmapa, "stopka"},
    {"slupek_a", R::obraz, {664, 220, 26, 200}, do_tablicy<&F::slupek, 0>, false, true, Z::bitmapa, "slupek"},
    {"slupek_b", R::obraz, {698, 220, 26, 200}, do_tablicy<&F::slupek, 1>, false, true, Z::bitmapa, "slupek"},
    {"slupek_c", R::obraz, {732, 220, 26, 200}, do_tablicy<&F::slupek, 2>, false, true, Z::bitmapa, "slupek"},
    {"slupek_d", R::obraz, {766, 220, 26, 200}, do_tablicy<&F::slupek, 3>, false, true, Z::bitmapa, "slupek"},
    {"gora_a", R::obraz, {664, 218, 26, 3}, do_tablicy<&F::gora, 0>, false, true, Z::bitmapa, "gora"},
    {"gora_b", R::obraz, {698, 218, 26, 3}, do_tablicy<&F::gora, 1>, false, true, Z::bitmapa, "gora"},
    {"gora_c", R::obraz, {732, 218, 26, 3}, do_tablicy<&F::gora, 2>, false, true, Z::bitmapa, "gora"},
    {"gora_d", R::obraz, {766, 218, 26, 3}, do_tablicy<&F::gora, 3>, false, true, Z::bitmapa, "gora"},
    {"procent_a", R::napis, {664, 202, 26, 13}, do_tablicy<&F::procent, 0>, false, true, Z::brak, {}, kProcent},
    {"procent_b", R::napis, {698, 202, 26, 13}, do_tablicy<&F::procent, 1>, false, true, Z::brak, {}, kProcent},
    {"procent_c", R::napis, {732, 202, 26, 13}, do_tablicy<&F::procent, 2>, false, true, Z::brak, {}, kProcent},
    {"procent_d", R::napis, {766, 202, 26, 13}, do_tablicy<&F::procent, 3>, false, true, Z::brak, {}, kProcent},
    // The million banner and its shadow.
    {"milionek_cien", R::napis, {62, 306, 702, 38}, do_pola<&F::milionek_cien>, false, true, Z::brak, {},
     {kPogrubiona32, tk::colors::gray, tk::Align::Center, false, kBrawo}},
    {"milionek", R::napis, {60, 304, 702, 38}, do_pola<&F::milionek>, false, true, Z::brak, {},
     {kPogrubiona32, tk::colors::silver, tk::Align::Center, false, kBrawo}},
    {"logo", R::obraz, {0, 0, 830, 177}, do_pola<&F::logo>, false, true, Z::png_przezroczysty, "logo"},
    {"dol", R::obraz, {0, 686, 830, 81}, do_pola<&F::dol>, false, true, Z::png, "dol"},
    {"pytanieza", R::napis, {0, 702, 833, 38}, do_pola<&F::pytanieza>, false, true, Z::brak, {},
     {kPogrubiona29, tk::colors::silver, tk::Align::Center, false, "Zacznij grę!"}},
    // The black frame round the layout; placed by ramki.
    {"RamkaLewo", R::obraz, {0, 0, 5, 5}, do_pola<&F::RamkaLewo>},
    {"RamkaPrawo", R::obraz, {0, 0, 5, 5}, do_pola<&F::RamkaPrawo>},
    {"RamkaGora", R::obraz, {0, 0, 5, 5}, do_pola<&F::RamkaGora>},
    {"RamkaDol", R::obraz, {0, 0, 5, 5}, do_pola<&F::RamkaDol>},
    // The answer hint; widened to its longest text below.
    {"podpow", R::napis, {950, 740, 70, 13}, do_pola<&F::podpow>, false, true, Z::brak, {},
     {kSans11, tk::colors::gray, tk::Align::Left, false, "Odpowiedzi"}},
    {"kody", R::pole, {0, 0, 0, 0}, do_pola<&F::kody>},
    // The question area lies above everything; its answer boxes lie under its labels.
    {"animation", R::pole_pytania, prostokat(uklad::kPolePytania), do_pola<&F::animation>},
    {"odpA", R::obraz, prostokat(uklad::kPudelka[0]), do_tablicy<&F::odp, 0>, true},
    {"odpB", R::obraz, prostokat(uklad::kPudelka[1]), do_tablicy<&F::odp, 1>, true},
    {"odpC", R::obraz, prostokat(uklad::kPudelka[2]), do_tablicy<&F::odp, 2>, true},
    {"odpD", R::obraz, prostokat(uklad::kPudelka[3]), do_tablicy<&F::odp, 3>, true},
    {"pyt1", R::napis, prostokat(uklad::kPytanie1), do_pola<&F::pyt1>, true, false, Z::brak, {}, napis_pytania(tk::Align::Center, false)},
    {"pyt2", R::napis, prostokat(uklad::kPytanie2), do_pola<&F::pyt2>, true, false, Z::brak, {}, napis_pytania(tk::Align::Center, false)},
    {"odpowiedzA", R::napis, prostokat(uklad::kOdpowiedzi[0]), do_tablicy<&F::odpowiedz, 0>, true, false, Z::brak, {}, napis_pytania(tk::Align::Left, true)},
    {"odpowiedzB", R::napis, prostokat(uklad::kOdpowiedzi[1]), do_tablicy<&F::odpowiedz, 1>, true, false, Z::brak, {}, napis_pytania(tk::Align::Left, true)},
    {"odpowiedzC", R::napis, prostokat(uklad::kOdpowiedzi[2]), do_tablicy<&F::odpowiedz, 2>, true, false, Z::brak, {}, napis_pytania(tk::Align::Left, true)},
    {"odpowiedzD", R::napis, prostokat(uklad::kOdpowiedzi[3]), do_tablicy<&F::odpowiedz, 3>, true, false, Z::brak, {}, napis_pytania(tk::Align::Left, true)},
};
// clang-format on

// A layout picture's first image.
std::shared_ptr<const tk::Image> pierwszy_obraz(obrazy::Magazyn& m, Zrodlo z,
                                                std::string_view nazwa) {
    // The method chosen decides what becomes of transparency: png_kryjacy gives an opaque picture
    // for the panel and its buttons, png_przezroczysty keeps the alpha of pictures such as the
    // logo. There is no default case, so a compiler that checks enum switches can point out a new
    // Zrodlo value left unhandled.
    switch (z) {
        case Zrodlo::bitmapa:
            return m.bitmapa(nazwa);
        case Zrodlo::jpeg:
            return m.jpeg(nazwa);
        case Zrodlo::png:
            return m.png_kryjacy(nazwa);
        case Zrodlo::png_przezroczysty:
            return m.png_przezroczysty(nazwa);
        case Zrodlo::brak:
            break;
    }
    // Reached for brak, as the other cases return. The store also gives nothing for a missing or
    // damaged picture, so zbuduj handles both with one test.
    return nullptr;
}

}  // namespace

// Works in two stages: the loop creates each row's control and enters it in ekran, then the steps
// after it adjust some controls through those fields. studio, podpow, kody and animation are used
// without a null test, so their rows cannot leave the table unless this function changes too.
std::vector<tk::Control*> zbuduj(Ekran& ekran, tk::Form& form, obrazy::Magazyn& magazyn) {
    std::vector<tk::Control*> wysrodkowane;
    // Table order is drawing order: milionek_cien comes before milionek to lie under it, and the
    // question area is the last of the form's own controls so that it covers the rest.
    for (const Element& e : kElementy) {
        tk::Control& rodzic = e.w_polu_pytania ? static_cast<tk::Control&>(*ekran.animation) : form;
        tk::Control* c = nullptr;
        switch (e.rodzaj) {
            case Rodzaj::obraz: {
                auto& p = rodzic.add<tk::Picture>(std::string(e.nazwa));
                // Without an image the control is still created, placed and entered in ekran, so
                // code that uses its pointer does not depend on the picture having been found.
                if (auto b = pierwszy_obraz(magazyn, e.zrodlo, e.obrazek)) {
                    p.set_image(b);
                }
                c = &p;
                break;
            }
            case Rodzaj::napis:
                c = &rodzic.add<tk::Label>(std::string(e.nazwa));
                break;
            case Rodzaj::pole:
                c = &rodzic.add<tk::Edit>(std::string(e.nazwa));
                break;
            case Rodzaj::pole_pytania:
                c = &rodzic.add<tk::Image32>(std::string(e.nazwa));
                break;
        }
        c->set_bounds(e.miejsce);
        if (e.rodzaj == Rodzaj::napis) {
            auto& l = static_cast<tk::Label&>(*c);
            l.setup(e.styl.font, e.styl.kolor, e.styl.wyrownanie, e.styl.dopasuj);
            l.set_caption(std::string(e.styl.tekst));
        }
        // Must happen in the same turn of the loop: for the "animation" row it fills
        // ekran.animation, which the next row, odpA, already needs as its parent.
        e.uchwyt(ekran, *c);
        if (e.wysrodkowany) {
            wysrodkowane.push_back(c);
        }
    }
    for (tk::Picture* p : ekran.studio) {
        p->hide();
    }
    // Our face is wider than the one the layout was drawn for: the hint is as wide as its
    // longest text, "Odpowiedź: " and a letter, and ends where the layout's did.
    tk::Rect hint = ekran.podpow->bounds();
    // Taken before the width changes; the row's {950, 740, 70, 13} gives 1020.
    const int prawa = hint.x + hint.w;
    for (const char* litera : {"A", "B", "C", "D"}) {
        const tk::Size z = form.app().text().measure(std::string("Odpowiedź: ") + litera, kSans11);
        // The maximum starts from the row's own size, so the box can grow but not fall below 70 by
        // 13.
        hint.w = std::max(hint.w, z.width);
        hint.h = std::max(hint.h, z.height);
    }
    // Growth goes to the left: a text 90 pixels wide gives x = 1020 - 90 = 930. y is left alone,
    // so extra height goes downwards.
    hint.x = prawa - hint.w;
    ekran.podpow->set_bounds(hint);
    ekran.podpow->hide();
    ekran.kody->hide();
    ekran.kody->set_read_only(true);

    // podpow is among these with its widened bounds, so the centring offset has to be applied
    // after this function and not before.
    return wysrodkowane;
}

}  // namespace uklad
