// The main screen's controls as the layout builds them: one handle per control of the layout
// table, in drawing order. The layout knows nothing of the game; the main window wires the
// handlers.
#pragma once

#include <array>
#include <vector>

#include "screens/obrazy.h"
#include "toolkit/application.h"

namespace uklad {

struct Ekran {
    // The studio beyond the board on a screen of another shape (left, right, above, below).
    std::array<tk::Picture*, 4> studio{};
    tk::Picture* zdjecie = nullptr;
    tk::Picture* animacja = nullptr;
    tk::Picture* panel = nullptr;
    tk::Picture* telefon = nullptr;
    tk::Picture* publicznosc = nullptr;
    tk::Picture* fifti = nullptr;
    tk::Picture* nowa_gra = nullptr;
    tk::Picture* o_programie = nullptr;
    tk::Picture* ustawienia = nullptr;
    tk::Picture* wyjdz = nullptr;
    tk::Picture* zrezygnuj = nullptr;
    tk::Picture* tabelka = nullptr;
    tk::Picture* telefon_tlo = nullptr;
    tk::Label* kolega = nullptr;
    tk::Label* cap_odpowiedz = nullptr;
    tk::Label* podpowiedz = nullptr;
    tk::Picture* publika_tlo = nullptr;
    std::array<tk::Picture*, 4> dol_{};    // dol_a .. dol_d
    std::array<tk::Picture*, 4> slupek{};  // slupek_a .. slupek_d
    std::array<tk::Picture*, 4> gora{};    // gora_a .. gora_d
    std::array<tk::Label*, 4> procent{};   // procent_a .. procent_d
    tk::Label* milionek_cien = nullptr;
    tk::Label* milionek = nullptr;
    tk::Picture* logo = nullptr;
    tk::Picture* dol = nullptr;
    tk::Label* pytanieza = nullptr;
    tk::Picture* RamkaLewo = nullptr;
    tk::Picture* RamkaPrawo = nullptr;
    tk::Picture* RamkaGora = nullptr;
    tk::Picture* RamkaDol = nullptr;
    tk::Label* podpow = nullptr;
    tk::Edit* kody = nullptr;
    tk::Image32* animation = nullptr;
    std::array<tk::Picture*, 4> odp{};  // odpA .. odpD
    tk::Label* pyt1 = nullptr;
    tk::Label* pyt2 = nullptr;
    std::array<tk::Label*, 4> odpowiedz{};  // odpowiedzA .. odpowiedzD
};

// Makes every control of the layout table on `form`, with its place, first picture and look,
// into `e`; the controls the centring offset moves, in the table's order.
std::vector<tk::Control*> zbuduj(Ekran& e, tk::Form& form, obrazy::Magazyn& magazyn);

}  // namespace uklad
