// The side window: a 450 x 450 layer above the main window with three modes chosen by its
// title: the score table after a game ("Tabela wyników"), the about screen ("O programie") and
// the settings (any other title). It shows the game's settings on its switches and hands every
// change back, and it stores results in the score table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screens/okno_glowne.h"
#include "toolkit/application.h"

class TForm2 {
  public:
    // What the window shows; its title names it.
    enum class Tryb : std::uint8_t { tabela, o_programie, ustawienia };

    TForm2(tk::Application& app, OknoGlowne& form1);
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    tk::Application& app;
    tk::Form& form;
    OknoGlowne& Form1;  // the main window, through what this window may ask of it

    // ---- all modes ----
    tk::Picture* tlo;
    tk::Picture* tytul;
    tk::Picture* ok;

    // ---- score table ----
    tk::Label* Label1;
    tk::Edit* nick;
    tk::Label* kasiora;
    std::array<tk::Label*, 10> numer{};  // a1, Label2 .. Label10: "1." .. "10."
    std::array<tk::Label*, 10> wynik{};  // wynik1 .. wynik10
    std::array<tk::Label*, 10> nicki{};  // nick1 .. nick10

    // ---- about screen (every name begins with "pro") ----
    tk::Label* proautorzy;
    tk::Label* proautor;
    tk::Label* propytan;
    tk::Control* proautorzypytan;  // several lines
    tk::Label* propytanka;
    tk::Label* propytanek;
    tk::Label* prodomowa;
    tk::Label* prolink;
    tk::Picture* prostrona;  // click area over the link
    tk::Label* prowersja;

    // ---- settings ----
    tk::Label* wylacz_dz;
    tk::Label* onoff;
    tk::Label* priwadz;
    tk::Label* priwadzacy;  // "KOMPUTER" / "KLAWIATURA"
    tk::Label* dodatkowypakiet;
    tk::Label* pakiet;  // "BRAK" / "WŁĄCZONY" / "WYŁĄCZONY"
    tk::Label* autotudum;
    tk::Label* tudum;  // "TAK" / "NIE"
    tk::Label* podpowiedzi;
    tk::Control* sterowanie;  // the help text, several lines
    tk::Label* zestaw_pytan;
    tk::Label* zestaw;          // the chosen question set: its name and size; a click cycles
    tk::Label* edytuj_pytania;  // opens the question editor

    // Shows the window in a mode (only raises it when it is already shown).
    void otworz(Tryb t);
    Tryb tryb() const { return tryb_; }

    // ---- handlers ----
    void FormCreate();
    void FormShow();
    void FormClose();
    void okClick();
    bool FormKeyPress(char32_t key);
    // The score table waits for the nick of a result that earns a place: until it is stored
    // or the table is closed, the main window starts nothing that would lose it.
    bool czeka_na_nick() const;
    bool nickKeyPress(char32_t key);
    void okMouseMove();
    void tloMouseMove();
    void prostronaClick();
    void onoffClick();
    void priwadzacyClick();
    void pakietClick();
    void tudumClick();
    void podpowiedziClick();
    void zestawClick();
    void edytuj_pytaniaClick();
    // Shows the chosen set again (after a file was dropped on the game, say).
    void odswiez_zestaw();

    // ---- settings file ----
    // Reads "conf.cfg" into the game's settings; a file that cannot be opened is reported only
    // when `zglos_brak` is set (at creation the main window has just reported it).
    void wczytaj_ustawienia(bool zglos_brak = true);
    // Writes the five settings; line 1 as the switch shows it when `z_napisu`, else from the
    // game's sound flag. False (after a message) when the file could not be written.
    bool zapisz_ustawienia(bool z_napisu = false);
    // The switches' texts and colours from the game's settings.
    void pokaz_przelaczniki();
    // The last save failed (and said so).
    bool zapis_nieudany() const { return zapis_nieudany_; }

    // ---- score table ----
    // Reads "scores.dkw" into `tabela_` and the ten rows; false (after a message) on failure.
    bool wczytaj_tabele();
    // Stores the result shown in `kasiora` under the typed nick and shows the new table.
    void ogarnij();

  private:
    void pokaz_tryb();  // the mode's heading and controls, the others hidden
    void pokaz_grupe(Tryb t, bool widoczna);
    void pokaz_pole_nicku(std::string_view napis);
    void wypelnij_wiersze();
    void zmien(const ustawienia::Ustawienia& u);  // hands a change to the game and shows it
    void komunikat(const std::string& tekst);

    Tryb tryb_ = Tryb::tabela;
    std::array<std::vector<tk::Control*>, 3> grupy_;  // each mode's controls
    std::vector<std::string> tabela_;  // the deciphered lines of the score table last read
    bool cichy_zapis_ = false;         // a failed save during OK is reported once, not twice
    // The file is there but could not be read whole: it is not written over with settings that
    // were never read until the player changes one.
    bool nie_nadpisuj_ = false;
    bool zapis_nieudany_ = false;
};
