#include "screens/Unit2.h"

#include "game/Unit1.h"

namespace {

constexpr tk::Font kVerdana13{true, false, 13};

tk::Label* napis(tk::Control& rodzic, const std::string& nazwa, tk::Point p,
                 const std::string& tekst, tk::Color kolor) {
    tk::Label& l = rodzic.add<tk::Label>(nazwa);
    l.set_position(p);
    l.setup(kVerdana13, kolor, tk::Align::Left, true);
    l.set_caption(tekst);
    return &l;
}

}  // namespace

TForm2::TForm2(tk::Application& a, TForm1& form1)
    : app(a), form(a.create_side_form("Form2", {450, 450}, {0, 0, 96})), Form1(form1) {
    form.set_title("Tabela wyników");
    tlo = &form.add<tk::Picture>("tlo");
    tlo->set_bounds({0, 0, 450, 450});
    tytul = &form.add<tk::Picture>("tytul");
    tytul->set_bounds({0, 0, 450, 65});
    ok = &form.add<tk::Picture>("ok");
    ok->set_bounds({180, 416, 89, 25});
    ok->set_cursor(tk::Cursor::Hand);
    ok->on_click = [this] { okClick(); };
    ok->on_mouse_move = [this](tk::Point) { ok->set_image(Form1.ZasobyPNG("ok_naj")); };
    tlo->on_mouse_move = [this](tk::Point) { ok->set_image(Form1.ZasobyPNG("ok")); };
    kasiora = napis(form, "kasiora", {332, 68}, "", tk::colors::silver);
    priwadzacy = napis(form, "priwadzacy", {240, 84}, "KOMPUTER", tk::colors::lime);
    pakiet = napis(form, "pakiet", {240, 108}, "BRAK", tk::colors::gray);
    tudum = napis(form, "tudum", {240, 132}, "NIE", tk::colors::gray);
    for (tk::Label* l : {priwadzacy, pakiet, tudum}) {
        l->hide();
    }
    form.key_preview = true;
    form.on_key_press = [this](char32_t k) { return FormKeyPress(k); };
    form.on_show = [this] { FormShow(); };
    form.on_close = [this] { FormClose(); };
    FormCreate();
}

// The settings file, the about texts and the score table fill this window in later versions;
// for now it only carries the settings the game reads and the sum just won.
void TForm2::FormCreate() {}

void TForm2::FormShow() {
    tlo->set_image(Form1.ZasobyPNG("tlo"));
    if (form.title() == "Tabela wyników") {
        tytul->clear();
        kasiora->set_caption(Form1.stan.wygrana);
        kasiora->show();
    } else {
        tytul->set_image(Form1.ZasobyPNG(form.title() == "O programie" ? "o_pro" : "ustaw"));
        kasiora->hide();
    }
}

// Closing will save the settings once the window edits them.
void TForm2::FormClose() {}

void TForm2::okClick() {
    form.close();
    Form1.stan.faza_prowadzacego = 3;
}

bool TForm2::FormKeyPress(char32_t key) {
    if (key == 13) {
        okClick();
        return true;
    }
    return false;
}
