#include "sound/glosnosc.h"

#include <algorithm>
#include <charconv>

#include "toolkit/textfile.h"

namespace glosnosc {

namespace {

constexpr tk::Size kPlytka{280, 44};
constexpr int kKreskaX = 62;  // first step of the bar on the plate, after the speaker
constexpr int kKreskaOdstep = 13;
constexpr int kKreskaY = 12;
constexpr tk::Rect kLiczba{196, 0, 58, 44};  // where the level is written, before the tip
constexpr int kSrodekX = 415;  // centre of the layout's picture area, below the logo's name
constexpr int kOdGory = 112;   // top below the layout's top edge: clear of the side window
constexpr tk::Font kCyfry{true, false, 15};

}  // namespace

int kierunek(char32_t klawisz) {
    switch (klawisz) {
        case U'-':
            return -1;
        case U'+':
        case U'=':
            return 1;
        default:
            return 0;
    }
}

int zmien(int poziom, int kierunek) {
    return std::clamp(poziom + kierunek * kKrok, 0, 100);
}

std::optional<int> odczytaj(const std::vector<std::string>& linie) {
    if (linie.size() != 1) {
        return std::nullopt;
    }
    const std::string& l = linie[0];
    int v = -1;
    const auto [koniec, blad] = std::from_chars(l.data(), l.data() + l.size(), v);
    if (blad != std::errc{} || koniec != l.data() + l.size() || v < 0 || v > 100 ||
        v % kKrok != 0) {
        return std::nullopt;
    }
    return v;
}

std::vector<std::string> zapisz(int poziom) {
    return {std::to_string(poziom)};
}

Glosnosc::Glosnosc(tk::Application& app, tk::Form& form, obrazy::Magazyn& magazyn,
                   std::function<bool()> dzwiek)
    : schowaj(app, kPokazMs), app_(app), magazyn_(magazyn), dzwiek_(std::move(dzwiek)) {
    try {
        poziom_ = odczytaj(tk::read_lines(app.files(), kPlik, kLimit)).value_or(kDomyslna);
    } catch (const tk::FileError&) {
        poziom_ = kDomyslna;
    }
    app_.sound().set_volume(poziom_);

    // Over the top of the layout, clear of the side window, so that it shows also while the side
    // window is open.
    const tk::Size ekran = app.screen_size();
    wskaznik = &form.add<tk::Picture>("glosnosc");
    wskaznik->set_bounds({(ekran.width - 1024) / 2 + kSrodekX - kPlytka.width / 2,
                          (ekran.height - 768) / 2 + kOdGory, kPlytka.width, kPlytka.height});
    for (int i = 0; i < 10; ++i) {
        tk::Picture& k = wskaznik->add<tk::Picture>("glosnosc_kreska" + std::to_string(i + 1));
        k.set_bounds({kKreskaX + i * kKreskaOdstep, kKreskaY, 11, 20});
        kreski[static_cast<std::size_t>(i)] = &k;
    }
    procent = &wskaznik->add<tk::Label>("glosnosc_procent");
    const int wysokosc = app.text().measure("", kCyfry).height;
    procent->set_bounds({kLiczba.x, kLiczba.y + (kLiczba.h - wysokosc) / 2, kLiczba.w, wysokosc});
    procent->setup(kCyfry, tk::colors::silver, tk::Align::Center, false);
    wskaznik->hide();
    schowaj.on_timer = [this] {
        schowaj.stop();
        wskaznik->hide();
        zachowaj();
    };
}

Glosnosc::~Glosnosc() {
    zachowaj();
}

void Glosnosc::zachowaj() {
    if (!zmieniona_) {
        return;
    }
    zmieniona_ = false;
    // A file that cannot be written loses only the level for the next start.
    try {
        tk::write_lines(app_.files(), kPlik, zapisz(poziom_));
    } catch (const tk::FileError&) {
    }
}

bool Glosnosc::klawisz(char32_t k) {
    const int d = kierunek(k);
    if (d == 0) {
        return false;
    }
    const int nowy = zmien(poziom_, d);
    if (nowy != poziom_) {
        poziom_ = nowy;
        app_.sound().set_volume(poziom_);
        zmieniona_ = true;
    }
    pokaz();
    return true;
}

void Glosnosc::pokaz() {
    wskaznik->set_image(magazyn_.png_przezroczysty(dzwiek_() ? "glosnosc" : "glosnosc_wyl"));
    for (int i = 0; i < 10; ++i) {
        kreski[static_cast<std::size_t>(i)]->set_image(magazyn_.png_przezroczysty(
            (i + 1) * kKrok <= poziom_ ? "glosnosc_kreska" : "glosnosc_kreska_nie"));
    }
    procent->set_caption(std::to_string(poziom_) + " %");
    wskaznik->show();
    // Each press shows the level for the full time again.
    schowaj.set_interval(kPokazMs);
    schowaj.start();
}

}  // namespace glosnosc
