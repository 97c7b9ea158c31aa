// The window's sound cues on the one sound channel. Callers test the sound switch first.
#include "game/Unit1.h"

void TForm1::graj(std::string_view nazwa, bool petla) {
    app.sound().play_resource(nazwa, petla);
}

// An empty cue returns before any play call, so it does not interrupt what is already sounding.
void TForm1::graj(const std::optional<dzwieki::Dzwiek>& d, bool petla) {
    if (!d) {
        return;
    }
    if (d->plik) {
        app.play_file(d->zrodlo, petla);
    } else {
        app.sound().play_resource(d->zrodlo, petla);
    }
}

// Music asks for looping explicitly; the other cues leave `petla` at its default.
void TForm1::DzwiekMuzyka() {
    graj(dzwieki::muzyka(stan.poziom, pakiet_wlaczony()), true);
}

void TForm1::DzwiekPytania() {
    graj(dzwieki::pytanie(stan.poziom, pakiet_wlaczony()));
}

void TForm1::DzwiekZaznaczenia() {
    graj(dzwieki::zaznaczenie(stan.poziom, pakiet_wlaczony()));
}

void TForm1::DzwiekDobra() {
    graj(dzwieki::dobra(stan.poziom, pakiet_wlaczony()));
}

void TForm1::DzwiekZle() {
    graj(dzwieki::zla(stan.poziom, pakiet_wlaczony()));
}

// The pack's good-answer sound stands in for this cue when there is one; otherwise the same
// resource plays at every level.
void TForm1::DzwiekGwarantowanej() {
    if (dobra_z_pakietu()) {
        DzwiekDobra();
    } else {
        graj("wav_gwar_tys");
    }
}

// Silencing is itself a play request on the one channel, not a stop call.
void TForm1::wycisz() {
    graj("wav_cisza");
}
