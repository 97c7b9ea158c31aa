// One question after another: start of a game, the jingle wait, the slide-in, the appearance
// of the lines, the answer, the suspense, the verdict and the pause before the next question.
#include "game/Unit1.h"
#include "game/czasy.h"
#include "game/drabinka.h"
#include "screens/Unit2.h"
#include "screens/uklad.h"

void TForm1::nowa_graClick() {
    // A qualifying round on screen decides who plays: the game waits for it.
    if (tabela_czeka() || kwalifikacja_trwa()) {
        return;
    }
    Form2->form.close();
    // A folder that took no settings takes no memory either: one message says it.
    zapis_pamieci_zgloszony_ = zapis_pamieci_zgloszony_ || Form2->zapis_nieudany();
    if (!wczytaj_zestaw() || !pozycje_startowe()) {
        return;
    }
    // A banner still blinking from the last game's million goes with the old game.
    milion.stop();
    stan.licznik_miliona = 0;
    milionek->hide();
    milionek_cien->hide();

    stan.poziom = 1;
    if (kwalifikacja()) {
        kwalifikacja()->gra_zaczeta();
    }
    for (const OpisKola& k : opisy_kol) {
        stan.*k.uzyto = false;
        (this->*k.ikona)->set_cursor(tk::Cursor::Hand);
    }
    zablokuj_menu();
    for (int i = 0; i < 4; ++i) {
        odpowiedz[i]->set_enabled(true);
        odp[i]->set_enabled(true);
    }
    zrezygnuj->set_cursor(tk::Cursor::Hand);
    pytanko();
    pytanieza->set_caption("");
}

void TForm1::pytanko() {
    // The question opens only when its answers have appeared; what the lifelines showed or still
    // count down for the last one goes with it.
    zakoncz_kola();
    ukryj_telefon();
    ukryj_wykres();
    losuj();
    // A new question: nothing marked on it, and no vote of the last one goes on.
    stan.zaznaczona.clear();
    porzuc_glosowanie();
    wyczysc_pole_pytania();
    NalozPNG("czyscioch");
    for (int i = 0; i < 4; ++i) {
        slupek[i]->set_top(stan.slupek_start);
        gora[i]->set_top(stan.gora_start);
    }
    if (klawiatura()) {
        ustaw_faze(gra::Faza::start_pytania);
        return;
    }
    if (stan.dzwiek) {
        if (stan.poziom == 2) {
            graj(pakiet_wlaczony() ? dzwieki::Dzwiek{dzwieki::plik_pakietu("mus_0"), true}
                                   : dzwieki::Dzwiek{"wav_tlo1", false},
                 true);
        } else {
            DzwiekPytania();
        }
    }
    ustaw_faze(gra::Faza::zapowiedz);
}

void TForm1::pytanie_czTimer() {
    stan.licznik_pytania += 1;
    const bool komputer = !klawiatura();
    if (komputer && stan.poziom == 2) {
        if (stan.licznik_pytania == 10) {
            pytanie_cz.stop();
            zacznij_wjazd();
            stan.licznik_pytania = 0;
        }
        return;
    }
    const bool samo = komputer || autotudum();
    const int start_animacji = samo ? 30 : 5;
    const int start_muzyki = samo ? 50 : 15;
    if (stan.licznik_pytania == start_animacji) {
        zacznij_wjazd();
    }
    if (stan.licznik_pytania == start_muzyki) {
        if (stan.dzwiek) {
            tlo();
        }
        stan.licznik_pytania = 0;
        pytanie_cz.stop();
    }
}

void TForm1::zacznij_wjazd() {
    stan.krok_animacji = 0;
    anim.set_interval(40);
    ustaw_faze(gra::Faza::wjazd);
}

void TForm1::animTimer() {
    if (stan.krok_animacji == 0) {
        pytanieza->set_color(tk::colors::silver);
        const std::string_view z = drabinka::zapowiedz(stan.poziom);
        if (!z.empty()) {
            pytanieza->set_caption(std::string(z));
        }
        stan.krok_animacji = 1;
    }
    if (stan.krok_animacji < 25) {
        NalozPNG("klatka" + std::to_string(stan.krok_animacji), true);
        stan.krok_animacji += 1;
        return;
    }
    if (stan.krok_animacji == 25) {
        // The last frame stays 100 ms before the boxes come; the loop stays free meanwhile.
        stan.krok_animacji = 26;
        anim.set_interval(100);
        return;
    }
    anim.set_interval(40);
    for (int i = 0; i < 4; ++i) {
        ZasPNG(*odp[i], uklad::litera(i));
    }
    NalozPNG("klatka25");
    stan.krok_animacji = 0;
    if (!zadajpytanie2()) {
        // Without a question the game cannot go on: back to the idle screen, no result.
        przerwij_gre();
        return;
    }
    ustaw_faze(gra::Faza::pojawienie);
}

void TForm1::pojawienieTimer() {
    switch (stan.krok_animacji) {
        case 1:
            pyt1->show();
            break;
        case 2:
            pyt2->show();
            break;
        case 3:
        case 4:
        case 5:
        case 6:
            odpowiedz[stan.krok_animacji - 3]->show();
            break;
        default:
            break;
    }
    stan.krok_animacji += 1;
    if (stan.krok_animacji == 8) {
        stan.krok_animacji = 0;
        for (int i = 0; i < 4; ++i) {
            odp[i]->set_cursor(tk::Cursor::Hand);
            odpowiedz[i]->set_cursor(tk::Cursor::Hand);
        }
        ustaw_faze(gra::Faza::pytanie_otwarte);
    }
}

void TForm1::odpClick(int i) {
    if (!czeka_na_odpowiedz() || klawiatura()) {
        return;
    }
    podpowiedz_odpowiedz();
    porzuc_glosowanie();
    oznacz_odpowiedz(i);
    ukryj_telefon();
    ukryj_wykres();
    spr.set_interval(czasy_pytania(i).napiecie);
    ustaw_faze(gra::Faza::werdykt);
}

czasy::Czasy TForm1::czasy_pytania(int litera) const {
    return czasy::czasy({stan.poziom, litera, klawiatura(), pakiet_wlaczony(), stan.dzwiek});
}

void TForm1::oznacz_odpowiedz(int i) {
    if (stan.dzwiek) {
        DzwiekZaznaczenia();
    }
    const std::string litera = uklad::litera(i);
    ZasPNG(*odp[i], litera + "z");
    odpowiedz[i]->set_color(tk::colors::black);
    stan.zaznaczona = litera;
}

void TForm1::wyczysc_pole_pytania() {
    pyt1->hide();
    pyt2->hide();
    for (int i = 0; i < 4; ++i) {
        odpowiedz[i]->hide();
        odp[i]->clear();
    }
}

void TForm1::sprTimer() {
    const int p = stan.poziom;
    const int pop = gra::indeks_litery(stan.poprawna);
    auto pokaz_poprawna = [&] {
        if (pop >= 0) {
            ZasPNG(*odp[pop], stan.poprawna + "ok");
            odpowiedz[pop]->set_color(tk::colors::black);
        }
    };
    if (stan.zaznaczona == stan.poprawna) {
        if (drabinka::gwarantowana(p)) {
            if (stan.dzwiek) {
                DzwiekGwarantowanej();
            }
        } else if (p == 12) {
            zacznij_milion();
        } else if (stan.dzwiek) {
            DzwiekDobra();
        }
        if (const std::optional<int> przerwa = czasy_pytania(pop).przerwa) {
            dobrze.set_interval(*przerwa);
        }
        pokaz_poprawna();
        stan.poziom = std::min(p + 1, 13);
        po_dobrej(gra::Faza::dobra);
    } else {
        pokaz_poprawna();
        if (stan.dzwiek) {
            DzwiekZle();
        }
        ustaw_faze(gra::Faza::zla);
        pytanieza->set_color(kCzerwony);
        pytanieza->set_caption("Niestety, to zła odpowiedź...");
    }
    podpow->set_caption("");
}

void TForm1::po_dobrej(gra::Faza pauza) {
    obrazjpeg(*tabelka, drabinka::obrazek(stan.poziom - 1));
    if (faza_ != gra::Faza::milion) {
        ustaw_faze(pauza);
    }
    pytanieza->set_color(kZielony);
    pytanieza->set_caption("To jest prawidłowa odpowiedź!");
}

void TForm1::dobrzeTimer() {
    animacja->clear();
    wyczysc_pole_pytania();
    ukryj_wykres();
    for (int i = 0; i < 4; ++i) {
        odpowiedz[i]->set_enabled(true);
        odp[i]->set_enabled(true);
    }
    pytanieza->set_caption("");
    pytanko();
}
