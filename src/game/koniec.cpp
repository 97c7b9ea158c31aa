// The ends of a game: resigning, a wrong answer, the million, and the exit button.
#include "game/Unit1.h"
#include "game/drabinka.h"
#include "screens/Unit2.h"

void TForm1::powrot_do_bezczynnosci(std::string_view wygrana, bool tabela) {
    stan.gra_trwa = false;
    stan.czeka_na_odpowiedz = false;
    // Nothing of the finished game may go on: no question timer, no lifeline, no open question.
    // The million's banner, when the player took the sum early, blinks out on its own.
    stan.pytanie_na_ekranie = false;
    zakoncz_kola();
    for (const Zegar& z : zegary) {
        if (z.zegar != &milion && z.zegar != &ladowanie) {
            z.zegar->stop();
        }
    }
    stan.licznik_pytania = 0;
    stan.krok_animacji = 0;
    // The keyboard host can start the next game with Space whether or not a score table opens.
    stan.faza_prowadzacego = gra::Faza::bezczynnosc;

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
        Form2->form.set_title("Tabela wyników");
        Form2->form.show_form();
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
    dobrze.stop();
    if (stan.dzwiek) {
        graj("wav_milion");
    }
    milion.start();
    milionek->show();
    milionek_cien->show();
    // The banner's end takes the sum as a resignation does, which needs both.
    stan.pytanie_na_ekranie = true;
    stan.gra_trwa = true;
}

void TForm1::zrezygnujClick() {
    const bool moze = klawiatura() ? (stan.poziom == 13 && stan.gra_trwa)
                                   : (stan.pytanie_na_ekranie && stan.gra_trwa);
    if (moze) {
        rezygnacja();
    }
}

void TForm1::rezygnacja() {
    if (stan.poziom != 13 && stan.dzwiek) {
        graj("wav_zrezygnuj");
    }
    powrot_do_bezczynnosci(drabinka::suma_trzymana(stan.poziom));
}

void TForm1::czasprzegrTimer() {
    pytanieza->set_caption("");
    czasprzegr.stop();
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
        if (stan.poziom == 13) {
            zrezygnujClick();
        }
        milion.stop();
    }
}

void TForm1::wyjdzClick() {
    app.terminate();
}
