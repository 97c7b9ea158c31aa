// The main screen in the window: the layout's handlers, the picture loaders, the black frame and
// the studio beyond the board, the menu and the lifelines' result boxes.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/Unit1.h"
#include "screens/Unit2.h"

// Builds the main window's controls, connects them to their handlers and keeps their pictures and
// visibility in step with the game. The pictures come by name from magazyn_, through small loaders
// that the rest of TForm1 uses too. Highlighting works in two halves: a button's own move handler
// puts on its "_naj" picture, and moving over the background puts the plain ones back. Positions
// are read and shifted in place, so the black frame and the studio pieces depend on where the
// board stands when they are laid out.
void TForm1::zbuduj_uklad() {
    wysrodkowane_ = uklad::zbuduj(*this, form, magazyn_);
    podlacz_uklad();
}

void TForm1::podlacz_uklad() {
    // The pointer over the background pictures puts the menu and the icons back to normal.
    form.on_mouse_move = [this](tk::Point) { panelMouseMove(); };
    // These pictures surround the buttons, so a pointer leaving a button normally crosses one of
    // them. Without a handler here the button would stay highlighted.
    for (tk::Picture* p :
         {studio[0], studio[1], studio[2], studio[3], zdjecie, animacja, panel, logo, dol}) {
        p->on_mouse_move = [this](tk::Point) { panelMouseMove(); };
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
    // The chart consists of 17 controls, the background and four for each of the answers, and a
    // click on any of them must have the same effect.
    std::vector<tk::Control*> wykres_kontrolki{publika_tlo};
    for (int i = 0; i < 4; ++i) {
        wykres_kontrolki.insert(wykres_kontrolki.end(), {dol_[i], slupek[i], gora[i], procent[i]});
    }
    for (tk::Control* c : wykres_kontrolki) {
        c->set_cursor(tk::Cursor::Hand);
        c->on_click = [this] { czaspublikiTimer(); };
    }

    // The answer's picture and its text lie in separate controls, so both pass the same index.
    // They stay connected all the time: odpClick itself turns away clicks that come when no answer
    // is awaited.
    for (int i = 0; i < 4; ++i) {
        odp[i]->on_click = [this, i] { odpClick(i); };
        odpowiedz[i]->on_click = [this, i] { odpClick(i); };
    }
}

// The shift is relative to the present position, so a second call with the same ox and oy would
// move everything again.
void TForm1::wysrodkuj() {
    for (tk::Control* c : wysrodkowane_) {
        pobraz(*c);
    }
}

// ---------------------------------------------------------------------------------------------
// Picture loaders

void TForm1::obraz(tk::Picture& c, std::string_view nazwa) {
    // A name that yields no picture leaves the control with the one it had.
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
        // The control ends up visible even if it was hidden before; when the picture is missing,
        // neither its image nor its visibility changes.
        c.hide();
        c.set_image(b);
        c.show();
    }
}

void TForm1::NalozPNG(std::string_view nazwa, bool przelotna) {
    // The member is replaced even by an empty result; the blend set earlier then stays in place.
    png_animacji = magazyn_.png_przezroczysty(nazwa);
    if (!png_animacji) {
        return;
    }
    // The offset of the animation area within the photograph: an area at left 300 over a
    // photograph at left 100 gives dx = 200, the column where blending starts.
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

// Lays four black strips, 5 pixels thick, around the board. It reads the positions of logo and
// dol, so it must run after the board has been moved. With logo at left 100, the left strip covers
// columns 95 to 99, and the upper and lower ones are 5 + 1024 + 5 = 1034 wide.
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
    // The order matches studio and ramka: left, right, top, bottom. A 1366x768 screen shows just
    // the two sides, 1920x1080 all four, and 1024x768 none, which leaves the whole black frame.
    const std::array<bool, 4> widac{szeroki, szeroki, wysoki, wysoki};
    const std::array<tk::Picture*, 4> ramka{RamkaLewo, RamkaPrawo, RamkaGora, RamkaDol};
    for (std::size_t i = 0; i < studio.size(); ++i) {
        if (widac[i]) {
            // The piece is shifted by the same ox and oy as the board, so this must happen once
            // per layout. It takes the place of its frame strip, which is hidden.
            pobraz(*studio[i]);
            studio[i]->show();
            ramka[i]->hide();
        }
    }
    // Must follow the loop, because it looks at the visibility set there.
    obraz_studia();
    if (wysoki) {
        obrazjpeg(*studio[2], "studio_gora");
        obrazjpeg(*studio[3], "studio_dol");
    }
}

void TForm1::obraz_studia() {
    // Only pieces on screen are decoded: a screen of the board's shape pays nothing for them.
    if (studio[0]->visible()) {
        // The side pieces vary with widok, so they can be reloaded on their own. Checking the left
        // one is enough, as both are shown under the same condition.
        obrazjpeg(*studio[0], "studio_lewo" + std::to_string(widok));
        obrazjpeg(*studio[1], "studio_prawo" + std::to_string(widok));
    }
}

// ---------------------------------------------------------------------------------------------
// Menu

void TForm1::zablokuj_menu() {
    ustaw_menu(false);
}

void TForm1::odblokuj_menu() {
    ustaw_menu(true);
}

void TForm1::ustaw_menu(bool czynne) {
    for (const auto& [przycisk, nazwa] :
         {std::pair{nowa_gra, "nowa_gra"}, std::pair{o_programie, "o_programie"},
          std::pair{ustawienia, "ustawienia"}}) {
        // Picture, cursor and enabled state change together; panelMouseMove later picks the
        // picture from the enabled state alone.
        przycisk->set_image(ZasobyPNG(std::string(nazwa) + (czynne ? "" : "_nie")));
        przycisk->set_cursor(czynne ? tk::Cursor::Hand : tk::Cursor::Arrow);
        przycisk->set_enabled(czynne);
    }
}

void TForm1::ikony_zwykle() {
    for (const OpisKola& k : opisy_kol) {
        // A used lifeline keeps the picture it has now. nowa_graClick clears these flags, after
        // which the plain icon can return.
        if (!(stan.*k.uzyto)) {
            obraz(*(this->*k.ikona), k.zwykly);
        }
    }
}

void TForm1::panelMouseMove() {
    ikony_zwykle();
    if (!gra_trwa()) {
        // A button locked on the idle screen (no question base, a score table waiting for its
        // nick) keeps its locked picture.
        for (const auto& [przycisk, nazwa] :
             {std::pair{nowa_gra, "nowa_gra"}, std::pair{o_programie, "o_programie"},
              std::pair{ustawienia, "ustawienia"}}) {
            przycisk->set_image(
                ZasobyPNG(std::string(nazwa) + (przycisk->enabled() ? "" : "_nie")));
        }
    }
    wyjdz->set_image(ZasobyPNG("wyjdz"));
    zrezygnuj->set_image(ZasobyPNG("zrezygnuj"));
}

void TForm1::nowa_graMouseMove() {
    // The button can be locked on the idle screen too, so the absence of a game is not enough to
    // highlight it.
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
    // Both menu entries open the same Form2, and the mode passed here selects what it is opened
    // for.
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
    // Only hides the controls and leaves the timer alone. A phone result still being counted down
    // when an answer is marked can therefore appear afterwards, as the verdict phase lets tel_cz
    // run on.
    kolega->hide();
    podpowiedz->hide();
    cap_odpowiedz->hide();
    telefon_tlo->hide();
}
