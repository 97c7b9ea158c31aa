// The three lifelines on the main window: the icons, their guards and delays, and showing what
// fifty-fifty, the audience and the friend give.
#include "game/Unit1.h"
#include "lifelines/polnapol.h"
#include "lifelines/publicznosc.h"
#include "lifelines/telefon.h"

namespace {

constexpr std::array<const char*, 4> kLitery{"A", "B", "C", "D"};

// Delays of the phone and the audience, in ticks of 100 ms: the result, then the end.
constexpr int kWynikTelefonu = 60;
constexpr int kKoniecTelefonu = 80;
constexpr int kWynikPublicznosci = 38;
constexpr int kKoniecPublicznosci = 50;
constexpr int kKoniecFifti = 10;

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

bool TForm1::kolo_dostepne(Kolo k) const {
    if (!stan.czeka_na_odpowiedz || !stan.gra_trwa) {
        return false;
    }
    switch (k) {
        case Kolo::Telefon:
            return !stan.uzyto_telefon && !pub_cz.enabled() && !fif_cz.enabled();
        case Kolo::Publicznosc:
            return !stan.uzyto_publicznosc && !tel_cz.enabled() && !fif_cz.enabled();
        case Kolo::Fifti:
            return !stan.uzyto_fifti && !tel_cz.enabled() && !pub_cz.enabled();
    }
    return false;
}

void TForm1::uzyj_kola(Kolo k) {
    switch (k) {
        case Kolo::Telefon:
            if (stan.dzwiek) {
                graj("wav_telefon");
            }
            stan.uzyto_telefon = true;
            obraz(*telefon, "tel_off");
            tel_cz.start();
            ukryj_wykres();
            break;
        case Kolo::Publicznosc:
            if (stan.dzwiek) {
                graj("wav_publicznosc");
            }
            stan.uzyto_publicznosc = true;
            obraz(*publicznosc, "pub_off");
            pub_cz.start();
            ukryj_telefon();
            break;
        case Kolo::Fifti:
            if (stan.dzwiek) {
                graj("wav_fifti");
            }
            stan.uzyto_fifti = true;
            obraz(*fifti, "fif_off");
            fif_cz.start();
            break;
    }
}

// With the keyboard host the icons ignore the mouse: the host's keys start the lifelines.
void TForm1::telefonMouseDown() {
    if (!klawiatura() && kolo_dostepne(Kolo::Telefon)) {
        uzyj_kola(Kolo::Telefon);
    }
}

void TForm1::publicznoscMouseDown() {
    if (!klawiatura() && kolo_dostepne(Kolo::Publicznosc)) {
        uzyj_kola(Kolo::Publicznosc);
    }
}

void TForm1::fiftiMouseDown() {
    if (!klawiatura() && kolo_dostepne(Kolo::Fifti)) {
        uzyj_kola(Kolo::Fifti);
    }
}

// Pointing at an unused icon during a game lights it and puts the other unused icons back to
// their normal look; a used icon keeps its cross.
void TForm1::telefonMouseMove() {
    if (stan.gra_trwa && !stan.uzyto_telefon) {
        ikony_zwykle();
        obraz(*telefon, "tel_on");
    }
}

void TForm1::publicznoscMouseMove() {
    if (stan.gra_trwa && !stan.uzyto_publicznosc) {
        ikony_zwykle();
        obraz(*publicznosc, "pub_on");
    }
}

void TForm1::fiftiMouseMove() {
    if (stan.gra_trwa && !stan.uzyto_fifti) {
        ikony_zwykle();
        obraz(*fifti, "fif_on");
    }
}

// The delays match the jingles; at their end the level's music comes back.
void TForm1::tel_czTimer() {
    stan.licznik_telefonu += 1;
    if (stan.licznik_telefonu == kWynikTelefonu) {
        telefondoprzyjaciela();
    }
    if (stan.licznik_telefonu == kKoniecTelefonu) {
        tel_cz.stop();
        stan.licznik_telefonu = 0;
        if (stan.dzwiek) {
            tlo();
        }
    }
}

void TForm1::pub_czTimer() {
    stan.licznik_wspolny += 1;
    if (stan.licznik_wspolny == kWynikPublicznosci) {
        pytaniedopublicznosci();
    }
    if (stan.licznik_wspolny == kKoniecPublicznosci) {
        pub_cz.stop();
        stan.licznik_wspolny = 0;
        if (stan.dzwiek) {
            tlo();
        }
    }
}

void TForm1::fif_czTimer() {
    if (stan.licznik_fifti == 0) {
        polnapol();
    }
    stan.licznik_fifti += 1;
    if (stan.licznik_fifti == kKoniecFifti) {
        fif_cz.stop();
        stan.licznik_fifti = 0;
        // The audience's jingle, if it plays, is not cut short.
        if (stan.dzwiek && !pub_cz.enabled()) {
            tlo();
        }
    }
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
    for (int i : {kola::ktora_zostaje(poprawna, losowanie(app)), poprawna}) {
        odpowiedz[i]->show();
        odpowiedz[i]->set_enabled(true);
        odp[i]->set_enabled(true);
    }
}

void TForm1::pytaniedopublicznosci() {
    // A game that ended, or whose last question was answered, during the delay has no vote.
    const std::optional<kola::Glosy> glosy =
        kola::publikuj(stan.poziom, gra::indeks_litery(stan.poprawna),
                       usuniete_odpowiedzi(odpowiedz), losowanie(app));
    if (!glosy) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        procent[i]->set_caption(kola::napis(*glosy, i));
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
        kola::zadzwon(stan.poziom, poprawna, usuniete_odpowiedzi(odpowiedz), losowanie(app));
    kolega->set_caption(std::string(rada.fraza));
    if (rada.litera >= 0) {
        podpowiedz->set_caption(kLitery[rada.litera]);
    }
    podpowiedz->show();
    kolega->show();
    telefon_tlo->show();
    cap_odpowiedz->show();
}
