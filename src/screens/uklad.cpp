// The main screen: every control at its design place, the centring on larger screens, the
// black frame, the picture loaders and the menu's pointer handlers.
#include <algorithm>
#include <string>
#include <utility>

#include "game/Unit1.h"
#include "screens/Unit2.h"
#include "screens/uklad.h"

namespace {

constexpr tk::Font kVerdana13{true, false, uklad::kPismoPytan};
constexpr tk::Font kSans11{false, false, 11};
constexpr std::array<const char*, 4> kLitery{"a", "b", "c", "d"};
constexpr std::array<int, 4> kKolumnyWykresu{664, 698, 732, 766};

template <class T>
T* utworz(tk::Control& rodzic, const std::string& nazwa, tk::Rect r) {
    T& c = rodzic.add<T>(nazwa);
    c.set_bounds(r);
    return &c;
}

tk::Label* napis(tk::Control& rodzic, const std::string& nazwa, tk::Rect r, const tk::Font& f,
                 tk::Color kolor, tk::Align a, bool autosize, const std::string& tekst) {
    tk::Label* l = utworz<tk::Label>(rodzic, nazwa, r);
    l->setup(f, kolor, a, autosize);
    l->set_caption(tekst);
    return l;
}

tk::Rect prostokat(const uklad::Prostokat& p) {
    return {p.x, p.y, p.w, p.h};
}

// The place of a menu button in the layout table.
tk::Rect przycisk(std::string_view nazwa) {
    for (const uklad::Przycisk& p : uklad::kPrzyciski) {
        if (p.nazwa == nazwa) {
            return prostokat(p.miejsce);
        }
    }
    return {};
}

}  // namespace

void TForm1::zbuduj_uklad() {
    tk::Form& f = form;
    auto ruch = [this](tk::Control* c) {
        c->on_mouse_move = [this](tk::Point) { panelMouseMove(); };
    };
    f.on_mouse_move = [this](tk::Point) { panelMouseMove(); };

    const std::array<std::pair<const char*, uklad::Prostokat>, 4> studia{{
        {"studio_lewo", uklad::kStudioLewo},
        {"studio_prawo", uklad::kStudioPrawo},
        {"studio_gora", uklad::kStudioGora},
        {"studio_dol", uklad::kStudioDol},
    }};
    for (std::size_t i = 0; i < studia.size(); ++i) {
        studio[i] = utworz<tk::Picture>(f, studia[i].first, prostokat(studia[i].second));
        studio[i]->hide();
        ruch(studio[i]);
    }
    zdjecie = utworz<tk::Picture>(f, "zdjecie", prostokat(uklad::kZdjecie));
    ruch(zdjecie);
    animacja = utworz<tk::Picture>(f, "animacja", {0, 497, 830, 190});
    ruch(animacja);
    panel = utworz<tk::Picture>(f, "panel", {830, 0, 194, 768});
    ruch(panel);
    panel->set_image(ZasobyPNG("panel"));

    telefon = utworz<tk::Picture>(f, "telefon", {835, 9, 62, 39});
    publicznosc = utworz<tk::Picture>(f, "publicznosc", {897, 9, 62, 39});
    fifti = utworz<tk::Picture>(f, "fifti", {959, 9, 62, 39});
    for (const OpisKola& k : opisy_kol) {
        obraz(*(this->*k.ikona), k.zwykly);
    }
    telefon->on_mouse_down = [this](int) { telefonMouseDown(); };
    publicznosc->on_mouse_down = [this](int) { publicznoscMouseDown(); };
    fifti->on_mouse_down = [this](int) { fiftiMouseDown(); };
    telefon->on_mouse_move = [this](tk::Point) { telefonMouseMove(); };
    publicznosc->on_mouse_move = [this](tk::Point) { publicznoscMouseMove(); };
    fifti->on_mouse_move = [this](tk::Point) { fiftiMouseMove(); };

    nowa_gra = utworz<tk::Picture>(f, "nowa_gra", przycisk("nowa_gra"));
    o_programie = utworz<tk::Picture>(f, "o_programie", przycisk("o_programie"));
    ustawienia = utworz<tk::Picture>(f, "ustawienia", przycisk("ustawienia"));
    wyjdz = utworz<tk::Picture>(f, "wyjdz", przycisk("wyjdz"));
    zrezygnuj = utworz<tk::Picture>(f, "zrezygnuj", przycisk("zrezygnuj"));
    nowa_gra->set_image(ZasobyPNG("nowa_gra"));
    o_programie->set_image(ZasobyPNG("o_programie"));
    ustawienia->set_image(ZasobyPNG("ustawienia"));
    wyjdz->set_image(ZasobyPNG("wyjdz"));
    zrezygnuj->set_image(ZasobyPNG("zrezygnuj"));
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

    tabelka = utworz<tk::Picture>(f, "tabelka", {833, 76, 191, 282});
    obrazjpeg(*tabelka, "tabela_0");

    // The phone-a-friend bubble.
    telefon_tlo = utworz<tk::Picture>(f, "telefon_tlo", {308, 316, 236, 147});
    telefon_tlo->set_image(magazyn_.png_przezroczysty("telefon_tlo"));
    kolega = napis(f, "kolega", {310, 360, 227, 16}, kVerdana13, tk::colors::silver,
                   tk::Align::Center, false, "Wydaje mi się, że to będzie");
    cap_odpowiedz = napis(f, "cap_odpowiedz", {366, 408, 0, 0}, kVerdana13, tk::colors::silver,
                          tk::Align::Left, true, "odpowiedź");
    podpowiedz = napis(f, "podpowiedz", {450, 398, 0, 0}, {true, false, 27}, tk::colors::maroon,
                       tk::Align::Left, true, "A");
    for (tk::Control* c :
         std::initializer_list<tk::Control*>{telefon_tlo, kolega, cap_odpowiedz, podpowiedz}) {
        c->set_cursor(tk::Cursor::Hand);
        c->on_click = [this] { telefon_tloClick(); };
    }

    // The audience chart: background, feet, bars, caps, percentages.
    publika_tlo = utworz<tk::Picture>(f, "publika_tlo", {649, 198, 167, 258});
    publika_tlo->set_image(magazyn_.png_przezroczysty("publika_tlo"));
    std::vector<tk::Control*> wykres_kontrolki{publika_tlo};
    for (int i = 0; i < 4; ++i) {
        dol_[i] = utworz<tk::Picture>(f, std::string("dol_") + kLitery[i],
                                      {kKolumnyWykresu[i], 420, 26, 3});
        obraz(*dol_[i], "stopka");
        wykres_kontrolki.push_back(dol_[i]);
    }
    for (int i = 0; i < 4; ++i) {
        slupek[i] = utworz<tk::Picture>(f, std::string("slupek_") + kLitery[i],
                                        {kKolumnyWykresu[i], 220, 26, 200});
        obraz(*slupek[i], "slupek");
        wykres_kontrolki.push_back(slupek[i]);
    }
    for (int i = 0; i < 4; ++i) {
        gora[i] = utworz<tk::Picture>(f, std::string("gora_") + kLitery[i],
                                      {kKolumnyWykresu[i], 218, 26, 3});
        obraz(*gora[i], "gora");
        wykres_kontrolki.push_back(gora[i]);
    }
    for (int i = 0; i < 4; ++i) {
        procent[i] =
            napis(f, std::string("procent_") + kLitery[i], {kKolumnyWykresu[i], 202, 26, 13},
                  kSans11, tk::colors::white, tk::Align::Left, false, "100%");
        wykres_kontrolki.push_back(procent[i]);
    }
    for (tk::Control* c : wykres_kontrolki) {
        c->set_cursor(tk::Cursor::Hand);
        c->on_click = [this] { czaspublikiTimer(); };
    }

    // The million banner and its shadow.
    const std::string brawo = "BRAWO! WYGRAŁEŚ MILION ZŁOTYCH!";
    milionek_cien = napis(f, "milionek_cien", {62, 306, 702, 38}, {true, false, 32},
                          tk::colors::gray, tk::Align::Center, false, brawo);
    milionek = napis(f, "milionek", {60, 304, 702, 38}, {true, false, 32}, tk::colors::silver,
                     tk::Align::Center, false, brawo);

    logo = utworz<tk::Picture>(f, "logo", {0, 0, 830, 177});
    ruch(logo);
    logo->set_image(magazyn_.png_przezroczysty("logo"));
    dol = utworz<tk::Picture>(f, "dol", {0, 686, 830, 81});
    ruch(dol);
    dol->set_image(ZasobyPNG("dol"));
    pytanieza = napis(f, "pytanieza", {0, 702, 833, 38}, {true, false, 29}, tk::colors::silver,
                      tk::Align::Center, false, "Zacznij grę!");

    RamkaLewo = utworz<tk::Picture>(f, "RamkaLewo", {0, 0, 5, 5});
    RamkaPrawo = utworz<tk::Picture>(f, "RamkaPrawo", {0, 0, 5, 5});
    RamkaGora = utworz<tk::Picture>(f, "RamkaGora", {0, 0, 5, 5});
    RamkaDol = utworz<tk::Picture>(f, "RamkaDol", {0, 0, 5, 5});

    // Our face is wider than the one the layout was drawn for: the hint is as wide as its
    // longest text, "Odpowiedź: " and a letter, and ends where the layout's did.
    tk::Rect hint{950, 740, 70, 13};
    for (const char* litera : {"A", "B", "C", "D"}) {
        const tk::Size z = app.text().measure(std::string("Odpowiedź: ") + litera, kSans11);
        hint.w = std::max(hint.w, z.width);
        hint.h = std::max(hint.h, z.height);
    }
    hint.x = 950 + 70 - hint.w;
    podpow =
        napis(f, "podpow", hint, kSans11, tk::colors::gray, tk::Align::Left, false, "Odpowiedzi");
    podpow->hide();
    kody = utworz<tk::Edit>(f, "kody", {0, 0, 0, 0});
    kody->hide();
    kody->set_read_only(true);
    Edit1 = utworz<tk::Edit>(f, "Edit1", {0, 0, 0, 0});
    Edit1->hide();

    // The question area lies above everything; its answer boxes lie under its labels.
    animation = utworz<tk::Image32>(f, "animation", prostokat(uklad::kPolePytania));
    for (int i = 0; i < 4; ++i) {
        odp[i] = utworz<tk::Picture>(*animation, "odp" + uklad::litera(i),
                                     prostokat(uklad::kPudelka[static_cast<std::size_t>(i)]));
        odp[i]->on_click = [this, i] { odpClick(i); };
    }
    pyt1 = napis(*animation, "pyt1", prostokat(uklad::kPytanie1), kVerdana13, tk::colors::silver,
                 tk::Align::Center, false, "");
    pyt2 = napis(*animation, "pyt2", prostokat(uklad::kPytanie2), kVerdana13, tk::colors::silver,
                 tk::Align::Center, false, "");
    for (int i = 0; i < 4; ++i) {
        odpowiedz[i] = napis(*animation, "odpowiedz" + uklad::litera(i),
                             prostokat(uklad::kOdpowiedzi[static_cast<std::size_t>(i)]), kVerdana13,
                             tk::colors::silver, tk::Align::Left, true, "");
        odpowiedz[i]->on_click = [this, i] { odpClick(i); };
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

void TForm1::pnapis(tk::Label& c) {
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
        obraz(*p, "black");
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
    if (!stan.gra_trwa) {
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
    if (!stan.gra_trwa && nowa_gra->enabled()) {
        nowa_gra->set_image(ZasobyPNG("nowa_gra_naj"));
    }
}

void TForm1::o_programieMouseMove() {
    if (!stan.gra_trwa) {
        o_programie->set_image(ZasobyPNG("o_programie_naj"));
    }
}

void TForm1::ustawieniaMouseMove() {
    if (!stan.gra_trwa) {
        ustawienia->set_image(ZasobyPNG("ustawienia_naj"));
    }
}

void TForm1::wyjdzMouseMove() {
    wyjdz->set_image(ZasobyPNG("wyjdz_naj"));
}

void TForm1::zrezygnujMouseMove() {
    if (stan.gra_trwa) {
        zrezygnuj->set_image(ZasobyPNG("zrezygnuj_naj"));
    }
}

void TForm1::o_programieClick() {
    if (tabela_czeka()) {
        return;
    }
    Form2->form.set_title("O programie");
    Form2->form.show_form();
}

void TForm1::ustawieniaClick() {
    if (tabela_czeka()) {
        return;
    }
    Form2->form.set_title("Ustawienia");
    Form2->form.show_form();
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
