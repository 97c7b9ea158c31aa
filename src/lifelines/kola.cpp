// The three lifelines. (Being written: for now they do nothing.)
#include "game/Unit1.h"

bool TForm1::kolo_dostepne(Kolo) const {
    return false;
}
void TForm1::uzyj_kola(Kolo) {}
void TForm1::telefonMouseDown() {}
void TForm1::publicznoscMouseDown() {}
void TForm1::fiftiMouseDown() {}
void TForm1::telefonMouseMove() {}
void TForm1::publicznoscMouseMove() {}
void TForm1::fiftiMouseMove() {}
void TForm1::tel_czTimer() {}
void TForm1::pub_czTimer() {}
void TForm1::fif_czTimer() {}
void TForm1::polnapol() {}
void TForm1::pytaniedopublicznosci() {}
void TForm1::telefondoprzyjaciela() {}
void TForm1::wykresTimer() {}
