// The main window as the tests see it: besides what a player clicks through the harness, its
// state record, phase, timers and the steps a test drives directly. Only the harness builds it.
#pragma once

#include "game/Unit1.h"

namespace wsparcie {

class OknoTestowe : public TForm1 {
  public:
    using TForm1::TForm1;

    // The layout's control handles, where a test checks a control's look or place.
    const ::uklad::Ekran& ekran() const { return *this; }

    using TForm1::form;
    using TForm1::glosnosc;
    using TForm1::klawiatura;
    using TForm1::magazyn;
    using TForm1::NalozPNG;
    using TForm1::pytanka;
    using TForm1::stan;
    using TForm1::ustawienia_gry;
    using TForm1::ZasobyPNG;
    using TForm1::zestaw;
    using TForm1::zmien_ustawienia;

    // The phase and its read-only views.
    using TForm1::czeka_na_odpowiedz;
    using TForm1::faza;
    using TForm1::gra_trwa;
    using TForm1::pytanie_na_ekranie;
    using TForm1::tabela_czeka;
    using TForm1::werdykt_czeka;

    // The timers, by name and all together.
    using TForm1::anim;
    using TForm1::czasprzegr;
    using TForm1::dobrze;
    using TForm1::fif_cz;
    using TForm1::ladowanie;
    using TForm1::milion;
    using TForm1::pojawienie;
    using TForm1::pub_cz;
    using TForm1::pytanie_cz;
    using TForm1::spr;
    using TForm1::tel_cz;
    using TForm1::wykres;
    using TForm1::Zegar;
    using TForm1::zegary;

    // Steps the tests drive directly.
    using TForm1::klawisz_prowadzacego;
    using TForm1::o_programieClick;
    using TForm1::pytaniedopublicznosci;
    using TForm1::wyjdzClick;
    using TForm1::zadajpytanie2;

    // Party mode.
    using TForm1::glosowanie;
    using TForm1::kwalifikacja;
    using TForm1::migawka;
    using TForm1::napis_glosowania;
    using TForm1::otworz_glosowanie;
    using TForm1::porzuc_glosowanie;
    using TForm1::qr_prowadzacego;
    using TForm1::qr_publicznosci;
};

}  // namespace wsparcie
