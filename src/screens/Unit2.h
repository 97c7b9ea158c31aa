// The side window: a 450 x 450 layer above the main window for the score table, the about
// screen and the settings. It holds the settings the game reads as the captions of its
// switch labels.
#pragma once

#include <string>

#include "toolkit/application.h"

class TForm1;

class TForm2 {
  public:
    TForm2(tk::Application& app, TForm1& form1);
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    tk::Application& app;
    tk::Form& form;
    TForm1& Form1;

    tk::Picture* tlo;
    tk::Picture* tytul;
    tk::Picture* ok;
    tk::Label* kasiora;
    // Settings switches (read by the game as exact texts).
    tk::Label* priwadzacy;
    tk::Label* pakiet;
    tk::Label* tudum;

    void FormCreate();
    void FormShow();
    void FormClose();
    void okClick();
    bool FormKeyPress(char32_t key);
};
