// The main screen: every control at its design place, the centring on larger screens, the
// black frame, the picture loaders and the menu's pointer handlers.
#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "game/Unit1.h"
#include "screens/Unit2.h"
#include "screens/uklad.h"

namespace {

constexpr tk::Font kVerdana13{true, false, uklad::kPismoPytan};
constexpr tk::Font kSans11{false, false, 11};
constexpr tk::Font kPogrubiona27{true, false, 27};
constexpr tk::Font kPogrubiona29{true, false, 29};
constexpr tk::Font kPogrubiona32{true, false, 32};
constexpr std::string_view kBrawo = "BRAWO! WYGRAŁEŚ MILION ZŁOTYCH!";

constexpr tk::Rect prostokat(const uklad::Prostokat& p) {
    return {p.x, p.y, p.w, p.h};
}

// The place of a menu button in the table the picture generator shares.
constexpr tk::Rect przycisk(std::string_view nazwa) {
    for (const uklad::Przycisk& p : uklad::kPrzyciski) {
        if (p.nazwa == nazwa) {
            return prostokat(p.miejsce);
        }
    }
    return {};
}

enum class Rodzaj : std::uint8_t { obraz, napis, pole, pole_pytania };
// Where a picture's first image comes from.
enum class Zrodlo : std::uint8_t { brak, bitmapa, jpeg, png, png_przezroczysty };

// Where the window keeps a control.
using Uchwyt = void (*)(TForm1&, tk::Control&);
template <auto Pole>
void do_pola(TForm1& f, tk::Control& c) {
    using T = std::remove_pointer_t<std::remove_reference_t<decltype(f.*Pole)>>;
    f.*Pole = &static_cast<T&>(c);
}
template <auto Tablica, std::size_t I>
void do_tablicy(TForm1& f, tk::Control& c) {
    using T =
        std::remove_pointer_t<typename std::remove_reference_t<decltype(f.*Tablica)>::value_type>;
    (f.*Tablica)[I] = &static_cast<T&>(c);
}

struct Styl {
    tk::Font font;
    tk::Color kolor;
    tk::Align wyrownanie;
    bool dopasuj;  // sized to its text
    std::string_view tekst;
};

// One control of the main screen, in drawing order.
struct Element {
    std::string_view nazwa;
    Rodzaj rodzaj;
    tk::Rect miejsce;  // design pixels; inside the question area for its children
    Uchwyt uchwyt;
    bool w_polu_pytania = false;
    bool wysrodkowany = false;  // moved by the centring offset at start-up
    Zrodlo zrodlo = Zrodlo::brak;
    std::string_view obrazek{};
    Styl styl{};
};

constexpr Styl napis_pytania(tk::Align a, bool dopasuj) {
    return {kVerdana13, tk::colors::silver, a, dopasuj, ""};
}
constexpr Styl kProcent{kSans11, tk::colors::white, tk::Align::Left, false, "100%"};

using R = Rodzaj;
using Z = Zrodlo;
using F = TForm1;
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
    return nullptr;
}

}  // namespace

void TForm1::zbuduj_uklad() {
    for (const Element& e : kElementy) {
        tk::Control& rodzic = e.w_polu_pytania ? static_cast<tk::Control&>(*animation) : form;
        tk::Control* c = nullptr;
        switch (e.rodzaj) {
            case Rodzaj::obraz: {
                auto& p = rodzic.add<tk::Picture>(std::string(e.nazwa));
                if (auto b = pierwszy_obraz(magazyn_, e.zrodlo, e.obrazek)) {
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
        e.uchwyt(*this, *c);
        if (e.wysrodkowany) {
            wysrodkowane_.push_back(c);
        }
    }

    podlacz_uklad();
}

void TForm1::podlacz_uklad() {
    // The pointer over the background pictures puts the menu and the icons back to normal.
    form.on_mouse_move = [this](tk::Point) { panelMouseMove(); };
    for (tk::Picture* p :
         {studio[0], studio[1], studio[2], studio[3], zdjecie, animacja, panel, logo, dol}) {
        p->on_mouse_move = [this](tk::Point) { panelMouseMove(); };
    }
    for (tk::Picture* p : studio) {
        p->hide();
    }
    for (const OpisKola& k : opisy_kol) {
        obraz(*(this->*k.ikona), k.zwykly);
    }
    telefon->on_mouse_down = [this](int) { telefonMouseDown(); };
    publicznosc->on_mouse_down = [this](int) { publicznoscMouseDown(); };
    fifti->on_mouse_down = [this](int) { fiftiMouseDown(); };
    telefon->on_mouse_move = [this](tk::Point) { telefonMouseMove(); };
    publicznosc->on_mouse_move = [this](tk::Point) { publicznoscMouseMove(); };
    fifti->on_mouse_move = [this](tk::Point) { fiftiMouseMove(); };

    for (tk::Picture* p : {nowa_gra, o_programie, ustawienia, wyjdz}) {
        p->set_cursor(tk::Cursor::Hand);
    }
    nowa_gra->on_click = [this] { nowa_graClick(); };
    nowa_gra->on_mouse_move = [this](tk::Point) { nowa_graMouseMove(); };
    o_programie->on_click = [this] { o_programieClick(); };
    o_programie->on_mouse_move = [this](tk::Point) { o_programieMouseMove(); };
    ustawienia->on_click = [this] { ustawieniaClick(); };
    ustawienia->on_mouse_move = [this](tk::Point) { ustawieniaMouseMove(); };
    wyjdz->on_click = [this] { wyjdzClick(); };
    wyjdz->on_mouse_move = [this](tk::Point) { wyjdzMouseMove(); };
    zrezygnuj->on_click = [this] { zrezygnujClick(); };
    zrezygnuj->on_mouse_move = [this](tk::Point) { zrezygnujMouseMove(); };

    // A click on a lifeline's result closes it.
    for (tk::Control* c :
         std::initializer_list<tk::Control*>{telefon_tlo, kolega, cap_odpowiedz, podpowiedz}) {
        c->set_cursor(tk::Cursor::Hand);
        c->on_click = [this] { telefon_tloClick(); };
    }
    std::vector<tk::Control*> wykres_kontrolki{publika_tlo};
    for (int i = 0; i < 4; ++i) {
        wykres_kontrolki.insert(wykres_kontrolki.end(), {dol_[i], slupek[i], gora[i], procent[i]});
    }
    for (tk::Control* c : wykres_kontrolki) {
        c->set_cursor(tk::Cursor::Hand);
        c->on_click = [this] { czaspublikiTimer(); };
    }

    // Our face is wider than the one the layout was drawn for: the hint is as wide as its
    // longest text, "Odpowiedź: " and a letter, and ends where the layout's did.
    tk::Rect hint = podpow->bounds();
    const int prawa = hint.x + hint.w;
    for (const char* litera : {"A", "B", "C", "D"}) {
        const tk::Size z = app.text().measure(std::string("Odpowiedź: ") + litera, kSans11);
        hint.w = std::max(hint.w, z.width);
        hint.h = std::max(hint.h, z.height);
    }
    hint.x = prawa - hint.w;
    podpow->set_bounds(hint);
    podpow->hide();
    kody->hide();
    kody->set_read_only(true);

    for (int i = 0; i < 4; ++i) {
        odp[i]->on_click = [this, i] { odpClick(i); };
        odpowiedz[i]->on_click = [this, i] { odpClick(i); };
    }
}

void TForm1::wysrodkuj() {
    for (tk::Control* c : wysrodkowane_) {
        pobraz(*c);
    }
}

// ---------------------------------------------------------------------------------------------
// Picture loaders

void TForm1::obraz(tk::Picture& c, std::string_view nazwa) {
    if (auto b = magazyn_.bitmapa(nazwa)) {
        c.set_image(b);
    }
}

void TForm1::obrazjpeg(tk::Picture& c, std::string_view nazwa) {
    if (auto b = magazyn_.jpeg(nazwa)) {
        c.set_image(b);
    }
}

std::shared_ptr<const tk::Image> TForm1::ZasobyPNG(std::string_view nazwa) {
    return magazyn_.png_kryjacy(nazwa);
}

void TForm1::ZasPNG(tk::Picture& c, std::string_view nazwa) {
    if (auto b = magazyn_.png_przezroczysty(nazwa)) {
        c.hide();
        c.set_image(b);
        c.show();
    }
}

void TForm1::NalozPNG(std::string_view nazwa, bool przelotna) {
    png_animacji = magazyn_.png_przezroczysty(nazwa);
    if (!png_animacji) {
        return;
    }
    const int dx = std::abs(animation->left() - zdjecie->left());
    const int dy = std::abs(animation->top() - zdjecie->top());
    // The blend runs when the area is drawn, over the photograph shown now.
    animation->set_blend(
        png_animacji, zdjecie->image(), dx, dy,
        [](const tk::Image& png, const tk::Image& tlo, int x, int y, tk::Image& wynik) {
            obrazy::nalozpng(png, tlo, x, y, wynik);
        },
        przelotna);
}

void TForm1::pobraz(tk::Control& c) {
    c.move_by(ox, oy);
}

void TForm1::ramki() {
    const int l = logo->left();
    const int t = logo->top();
    const tk::Rect lewo{l - 5, t - 5, 5, 777};
    const tk::Rect prawo{l + logo->width() + 194, t - 5, 5, 777};
    const tk::Rect gora_r{l - 5, t - 5, 1034, 5};
    const tk::Rect dol_r{l - 5, dol->top() + dol->height(), 1034, 5};
    const std::array<std::pair<tk::Picture*, tk::Rect>, 4> paski{
        {{RamkaLewo, lewo}, {RamkaPrawo, prawo}, {RamkaGora, gora_r}, {RamkaDol, dol_r}}};
    for (const auto& [p, r] : paski) {
        p->set_bounds(r);
        p->set_image(tk::Image(r.w, r.h, 0xFF000000u, false));
    }
}

void TForm1::pokaz_studio() {
    if (!app.fills_screen()) {
        return;  // a fixed scale keeps the board alone in the window's colour
    }
    const tk::Size ekran = app.screen_size();
    const bool szeroki = ekran.width > 1024;
    const bool wysoki = ekran.height > 768;
    const std::array<bool, 4> widac{szeroki, szeroki, wysoki, wysoki};
    const std::array<tk::Picture*, 4> ramka{RamkaLewo, RamkaPrawo, RamkaGora, RamkaDol};
    for (std::size_t i = 0; i < studio.size(); ++i) {
        if (widac[i]) {
            pobraz(*studio[i]);
            studio[i]->show();
            ramka[i]->hide();
        }
    }
    obraz_studia();
    if (wysoki) {
        obrazjpeg(*studio[2], "studio_gora");
        obrazjpeg(*studio[3], "studio_dol");
    }
}

void TForm1::obraz_studia() {
    // Only pieces on screen are decoded: a screen of the board's shape pays nothing for them.
    if (studio[0]->visible()) {
        obrazjpeg(*studio[0], "studio_lewo" + std::to_string(widok));
        obrazjpeg(*studio[1], "studio_prawo" + std::to_string(widok));
    }
}

// ---------------------------------------------------------------------------------------------
// Menu

void TForm1::zablokuj_menu() {
    nowa_gra->set_image(ZasobyPNG("nowa_gra_nie"));
    o_programie->set_image(ZasobyPNG("o_programie_nie"));
    ustawienia->set_image(ZasobyPNG("ustawienia_nie"));
    for (tk::Picture* p : {nowa_gra, o_programie, ustawienia}) {
        p->set_cursor(tk::Cursor::Arrow);
        p->set_enabled(false);
    }
}

void TForm1::odblokuj_menu() {
    nowa_gra->set_image(ZasobyPNG("nowa_gra"));
    o_programie->set_image(ZasobyPNG("o_programie"));
    ustawienia->set_image(ZasobyPNG("ustawienia"));
    for (tk::Picture* p : {nowa_gra, o_programie, ustawienia}) {
        p->set_cursor(tk::Cursor::Hand);
        p->set_enabled(true);
    }
}

void TForm1::ikony_zwykle() {
    for (const OpisKola& k : opisy_kol) {
        if (!(stan.*k.uzyto)) {
            obraz(*(this->*k.ikona), k.zwykly);
        }
    }
}

void TForm1::panelMouseMove() {
    ikony_zwykle();
    if (!gra_trwa()) {
        o_programie->set_image(ZasobyPNG("o_programie"));
        ustawienia->set_image(ZasobyPNG("ustawienia"));
        // Without a question base the game stays locked.
        nowa_gra->set_image(ZasobyPNG(nowa_gra->enabled() ? "nowa_gra" : "nowa_gra_nie"));
    }
    wyjdz->set_image(ZasobyPNG("wyjdz"));
    zrezygnuj->set_image(ZasobyPNG("zrezygnuj"));
}

void TForm1::nowa_graMouseMove() {
    if (!gra_trwa() && nowa_gra->enabled()) {
        nowa_gra->set_image(ZasobyPNG("nowa_gra_naj"));
    }
}

void TForm1::o_programieMouseMove() {
    if (!gra_trwa()) {
        o_programie->set_image(ZasobyPNG("o_programie_naj"));
    }
}

void TForm1::ustawieniaMouseMove() {
    if (!gra_trwa()) {
        ustawienia->set_image(ZasobyPNG("ustawienia_naj"));
    }
}

void TForm1::wyjdzMouseMove() {
    wyjdz->set_image(ZasobyPNG("wyjdz_naj"));
}

void TForm1::zrezygnujMouseMove() {
    if (gra_trwa()) {
        zrezygnuj->set_image(ZasobyPNG("zrezygnuj_naj"));
    }
}

void TForm1::o_programieClick() {
    if (tabela_czeka()) {
        return;
    }
    Form2->otworz(TForm2::Tryb::o_programie);
}

void TForm1::ustawieniaClick() {
    if (tabela_czeka()) {
        return;
    }
    Form2->otworz(TForm2::Tryb::ustawienia);
}

void TForm1::pokaz_wykres(bool widoczny) {
    publika_tlo->set_visible(widoczny);
    for (int i = 0; i < 4; ++i) {
        procent[i]->set_visible(widoczny);
        gora[i]->set_visible(widoczny);
        slupek[i]->set_visible(widoczny);
        dol_[i]->set_visible(widoczny);
    }
    // The line about the studio audience goes with its chart (the vote's countdown stays).
    if (!widoczny && napis_glosowania != nullptr && !glosowanie_trwa()) {
        napis_glosowania->hide();
    }
}

void TForm1::ukryj_telefon() {
    kolega->hide();
    podpowiedz->hide();
    cap_odpowiedz->hide();
    telefon_tlo->hide();
}
