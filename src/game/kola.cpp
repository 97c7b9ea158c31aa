// The three lifelines on the main window: the icons, their guards and delays, and showing what
// fifty-fifty, the audience and the friend give.
#include "game/Unit1.h"
#include "lifelines/polnapol.h"
#include "lifelines/publicznosc.h"
#include "lifelines/telefon.h"
#include "party/glosowanie.h"
#include "screens/uklad.h"

namespace {

// Fewer phone votes than this: the studio audience answers instead.
constexpr int kNajmniejGlosow = 3;

kola::Losuj losowanie(tk::Application& app) {
    return [&app](int n) { return app.random().random(n); };
}

// An answer counts as removed while its text is hidden.
kola::Usuniete usuniete_odpowiedzi(const std::array<tk::Label*, 4>& odpowiedz) {
    kola::Usuniete u{};
    for (int i = 0; i < 4; ++i) {
        u[i] = !odpowiedz[i]->visible();
    }
    return u;
}

}  // namespace

// The delays match the jingles (about 8.2 s, 5.5 s and 1.0 s), in ticks of 100 ms.
const std::array<TForm1::OpisKola, 3> TForm1::opisy_kol{{
    {Kolo::Telefon, &TForm1::telefon, &TForm1::tel_cz, &gra::Stan::uzyto_telefon,
     &gra::Stan::licznik_telefonu, "wav_telefon", U'7', "tel_non", "tel_on", "tel_off", 60, 80,
     &TForm1::telefondoprzyjaciela, &TForm1::ukryj_wykres},
    {Kolo::Publicznosc, &TForm1::publicznosc, &TForm1::pub_cz, &gra::Stan::uzyto_publicznosc,
     &gra::Stan::licznik_publicznosci, "wav_publicznosc", U'8', "pub_non", "pub_on", "pub_off", 38,
     50, &TForm1::pytaniedopublicznosci, &TForm1::ukryj_telefon},
    {Kolo::Fifti, &TForm1::fifti, &TForm1::fif_cz, &gra::Stan::uzyto_fifti,
     &gra::Stan::licznik_fifti, "wav_fifti", U'9', "fif_non", "fif_on", "fif_off", 1, 10,
     &TForm1::polnapol, nullptr},
}};

bool TForm1::kolo_dostepne(Kolo k) const {
    if (stan.*opis(k).uzyto || !czeka_na_odpowiedz()) {
        return false;
    }
    for (const OpisKola& o : opisy_kol) {
        if ((this->*o.opoznienie).enabled()) {
            return false;
        }
    }
    return true;
}

void TForm1::uzyj_kola(Kolo k) {
    const OpisKola& o = opis(k);
    if (stan.dzwiek) {
        graj(o.dzwiek);
    }
    stan.*o.uzyto = true;
    // A correct verdict raises the level before a late result shows: it is this level's.
    poziom_kola_ = stan.poziom;
    obraz(*(this->*o.ikona), o.uzyty);
    (this->*o.opoznienie).start();
    if (k == Kolo::Publicznosc && impreza_wlaczona()) {
        otworz_glosowanie();
    }
    if (o.zamyka != nullptr) {
        (this->*o.zamyka)();
    }
}

// With the keyboard host the icons ignore the mouse: the host's keys start the lifelines.
void TForm1::kolo_wcisniete(Kolo k) {
    if (!klawiatura() && kolo_dostepne(k)) {
        uzyj_kola(k);
    }
}

// Pointing at an unused icon during a game lights it and puts the other unused icons back to
// their normal look; a used icon keeps its cross.
void TForm1::kolo_wskazane(Kolo k) {
    const OpisKola& o = opis(k);
    if (gra_trwa() && !(stan.*o.uzyto)) {
        ikony_zwykle();
        obraz(*(this->*o.ikona), o.podswietlony);
    }
}

// The result shows at its tick, also when the answer was marked meanwhile (the question is still
// on screen; the next one stops the delay). At the end the level's music comes back over what is
// left of the jingle, but only while the question is open: once an answer is marked the marking
// sound and the verdict own the channel.
void TForm1::tik_kola(Kolo k) {
    const OpisKola& o = opis(k);
    std::int32_t& licznik = stan.*o.licznik;
    // While the phones vote, the audience's delay waits just before its chart.
    if (k == Kolo::Publicznosc && glosowanie_trwa() && licznik == o.wynik - 1) {
        return;
    }
    licznik += 1;
    if (licznik == o.wynik) {
        (this->*o.pokaz)();
    }
    if (licznik == o.koniec) {
        (this->*o.opoznienie).stop();
        licznik = 0;
        if (stan.dzwiek && czeka_na_odpowiedz()) {
            tlo();
        }
    }
}

void TForm1::wykres_po_glosowaniu() {
    // The vote closed while the delay waited for it: the chart comes at once. Closed earlier,
    // the delay runs on to the chart as it always does.
    if (pub_cz.enabled() && stan.licznik_publicznosci == opis(Kolo::Publicznosc).wynik - 1) {
        tik_kola(Kolo::Publicznosc);
    }
}

void TForm1::zakoncz_kola() {
    // The phones' vote belongs to the question too.
    porzuc_glosowanie();
    for (const OpisKola& o : opisy_kol) {
        (this->*o.opoznienie).stop();
        stan.*o.licznik = 0;
    }
    // A chart still growing belongs to the same question.
    wykres.stop();
    stan.licznik_wykresu = 0;
}

void TForm1::polnapol() {
    const int poprawna = gra::indeks_litery(stan.poprawna);
    if (poprawna < 0) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        odpowiedz[i]->hide();
        odpowiedz[i]->set_enabled(false);
        odp[i]->set_enabled(false);
    }
    // An answer marked before the removal stays on screen: when it is wrong it is the one kept.
    const int zaznaczona = gra::indeks_litery(stan.zaznaczona);
    const int zostaje = zaznaczona >= 0 && zaznaczona != poprawna
                            ? zaznaczona
                            : kola::ktora_zostaje(poprawna, losowanie(app));
    for (int i : {zostaje, poprawna}) {
        odpowiedz[i]->show();
        odpowiedz[i]->set_enabled(true);
        odp[i]->set_enabled(true);
    }
}

void TForm1::pytaniedopublicznosci() {
    // A game that ended, or whose last question was answered, during the delay has no vote.
    const kola::Usuniete usuniete = usuniete_odpowiedzi(odpowiedz);
    std::optional<kola::Glosy> glosy;
    if (glosy_do_wykresu_ && stan.poziom >= 1 && stan.poziom <= 12) {
        // The phones' votes when enough came; otherwise the studio audience, and a line says so.
        if (glosowanie.glosow() >= kNajmniejGlosow) {
            glosy = kola::Glosy{impreza::procenty(glosowanie.liczby()), usuniete};
            wykres_z_glosow_ = true;
        } else {
            napis_glosowania->set_caption(
                "Za mało głosów z telefonów – odpowiedziała publiczność w studiu");
            napis_glosowania->show();
        }
    }
    glosy_do_wykresu_ = false;
    if (!glosy) {
        glosy = kola::publikuj(poziom_kola_, gra::indeks_litery(stan.poprawna), usuniete,
                               losowanie(app));
    }
    if (!glosy) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        procent[i]->set_caption(kola::napis(*glosy, i));
        procenty_wykresu_[i] = glosy->usunieta[i] ? 0 : glosy->procent[i];
        const kola::Slupek k =
            kola::slupek_koncowy(glosy->procent[i], stan.slupek_start, stan.gora_start);
        stan.cel_gory[i] = k.czapka;
        const kola::Slupek s =
            kola::slupek_poczatkowy(glosy->procent[i], stan.slupek_start, stan.gora_start);
        slupek[i]->set_bounds({slupek[i]->left(), s.gora, slupek[i]->width(), s.wysokosc});
        gora[i]->set_top(s.czapka);
    }
    pokaz_wykres(true);
    stan.licznik_wykresu = 0;
    wykres.set_interval(10);
    wykres.start();
}

void TForm1::wykresTimer() {
    stan.licznik_wykresu += 1;
    if (const std::optional<int> ms = kola::interwal_wzrostu(stan.licznik_wykresu)) {
        wykres.set_interval(*ms);
    }
    if (stan.licznik_wykresu == kola::kTykniecWzrostu) {
        stan.licznik_wykresu = 0;
        wykres.stop();
    }
    for (int i = 0; i < 4; ++i) {
        const kola::Slupek s =
            kola::rosnij({slupek[i]->top(), slupek[i]->height(), gora[i]->top()}, stan.cel_gory[i]);
        slupek[i]->set_bounds({slupek[i]->left(), s.gora, slupek[i]->width(), s.wysokosc});
        gora[i]->set_top(s.czapka);
    }
}

void TForm1::telefondoprzyjaciela() {
    const int poprawna = gra::indeks_litery(stan.poprawna);
    const kola::Rada rada =
        kola::zadzwon(poziom_kola_, poprawna, usuniete_odpowiedzi(odpowiedz), losowanie(app));
    kolega->set_caption(std::string(rada.fraza));
    if (rada.litera >= 0) {
        podpowiedz->set_caption(uklad::litera(rada.litera));
    }
    podpowiedz->show();
    kolega->show();
    telefon_tlo->show();
    cap_odpowiedz->show();
}
