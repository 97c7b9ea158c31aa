// The ends of a game: resigning, a wrong answer, the million, and the exit button.
#include "game/Unit1.h"
#include "game/drabinka.h"
#include "screens/Unit2.h"

void TForm1::powrot_do_bezczynnosci(std::string_view wygrana, bool tabela) {
    // Nothing of the finished game may go on: no question timer, no lifeline, no open question.
    // The million's banner, when the player took the sum early, blinks out on its own. The
    // keyboard host can start the next game with Space whether or not a score table opens.
    zakoncz_kola();
    ustaw_faze(gra::Faza::bezczynnosc);
    stan.licznik_pytania = 0;
    stan.krok_animacji = 0;

    odblokuj_menu();
    zrezygnuj->set_cursor(tk::Cursor::Arrow);
    animacja->clear();
    NalozPNG("czyscioch");
    for (const OpisKola& k : opisy_kol) {
        obraz(*(this->*k.ikona), k.zwykly);
        (this->*k.ikona)->set_cursor(tk::Cursor::Arrow);
    }
    wyczysc_pole_pytania();
    tabelka->clear();
    pytanieza->set_color(tk::colors::silver);
    pytanieza->set_caption("Zacznij grę!");
    for (int i = 0; i < 4; ++i) {
        odpowiedz[i]->set_enabled(false);
        odp[i]->set_enabled(false);
    }
    ukryj_wykres();
    ukryj_telefon();
    stan.wygrana = std::string(wygrana);
    // The qualifying round's winner played this game: the evening's table gets it, and the
    // score table offers the name as the nick.
    std::optional<std::string> gracz;
    if (kwalifikacja()) {
        gracz = kwalifikacja()->gra_skonczona(std::clamp(stan.poziom - 1, 0, 12), stan.wygrana);
        kwalifikacja()->pokaz(false);
    }
    stan.poziom = 0;
    if (tabela) {
        Form2->otworz(TForm2::Tryb::tabela);
        if (gracz && Form2->czeka_na_nick() && Form2->nick->text().empty()) {
            Form2->nick->set_text(*gracz);
        }
    }
}

void TForm1::przerwij_gre() {
    // A game broken by a damaged base leaves no result to enter.
    powrot_do_bezczynnosci(drabinka::suma_trzymana(stan.poziom), false);
}

void TForm1::zacznij_milion() {
    // Nothing else may follow at the top: the fanfare plays to its end under the banner, and no
    // lifeline's result stays over it.
    zakoncz_kola();
    ukryj_telefon();
    ukryj_wykres();
    if (stan.dzwiek) {
        graj("wav_milion");
    }
    ustaw_faze(gra::Faza::milion);
    milionek->show();
    milionek_cien->show();
}

void TForm1::zrezygnujClick() {
    const bool moze = klawiatura() ? faza_ == gra::Faza::milion : pytanie_na_ekranie();
    if (moze) {
        rezygnacja();
    }
}

void TForm1::rezygnacja() {
    if (faza_ != gra::Faza::milion && stan.dzwiek) {
        graj("wav_zrezygnuj");
    }
    powrot_do_bezczynnosci(drabinka::suma_trzymana(stan.poziom));
}

void TForm1::czasprzegrTimer() {
    pytanieza->set_caption("");
    przegrana();
}

void TForm1::przegrana() {
    powrot_do_bezczynnosci(drabinka::suma_po_zlej(stan.poziom));
}

void TForm1::milionTimer() {
    stan.licznik_miliona += 1;
    const int n = stan.licznik_miliona;
    if (n <= 10 && n % 2 == 1) {
        milionek->set_color(tk::colors::red);
        milionek_cien->set_color(tk::colors::maroon);
    } else if (n <= 10) {
        milionek->set_color(tk::colors::silver);
        milionek_cien->set_color(tk::colors::gray);
    } else {
        stan.licznik_miliona = 0;
        milionek->hide();
        milionek_cien->hide();
        // Ends the game with the million unless the player already did so by resigning.
        if (faza_ == gra::Faza::milion) {
            zrezygnujClick();
        }
        milion.stop();
    }
}

void TForm1::wyjdzClick() {
    app.terminate();
}
