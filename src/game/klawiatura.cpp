// The keyboard host, who runs the game for a party from the keyboard; the contestant's keys when
// the computer is the host; and the three typed codes that count as a correct answer or move the
// player up the ladder.
#include <array>
#include <string_view>

#include "game/Unit1.h"
#include "toolkit/keys.h"

namespace {

constexpr std::array<std::string_view, 3> kKody{"wombat", "skylarkmid", "skylarktop"};

}  // namespace

void TForm1::FormKeyPress(char32_t key) {
    if (key == U'0' && impreza_wlaczona()) {
        nowy_kod_prowadzacego();
        return;
    }
    if (klawiatura()) {
        klawisz_prowadzacego(key);
    } else {
        klawisz_zawodnika(key);
    }
    kod(key);
    klawisz_kwalifikacji(key);
}

// With the computer as the host the contestant may use keys instead of the mouse: each does
// exactly what its click does, under the same conditions.
void TForm1::klawisz_zawodnika(char32_t key) {
    if (key == tk::keys::Space || key == tk::keys::Enter) {
        if (!gra_trwa() && nowa_gra->enabled()) {
            nowa_graClick();
        }
    } else if (key >= U'1' && key <= U'4') {
        const int i = static_cast<int>(key - U'1');
        if (odp[i]->enabled()) {  // an answer removed by fifty-fifty takes no click
            odpClick(i);
        }
    } else if (key == tk::keys::Escape) {
        zrezygnujClick();
    } else {
        for (const OpisKola& k : opisy_kol) {
            if (key == k.klawisz) {
                kolo_wcisniete(k.kolo);
            }
        }
    }
}

bool TForm1::klawisz_prowadzacego(char32_t key, bool wykonaj) {
    // At most one step acts on a key. While a question is being prepared on screen (the jingle's
    // wait, the slide-in, the appearance) the host waits for it.
    using gra::Faza;
    if (faza_ == Faza::start_wjazdu && key == tk::keys::Enter) {
        if (wykonaj) {
            ustaw_faze(Faza::zapowiedz);
        }
        return true;
    }
    if (faza_ == Faza::start_pytania && key == tk::keys::Enter) {
        if (wykonaj) {
            ustaw_faze(autotudum() ? Faza::zapowiedz : Faza::start_wjazdu);
            if (stan.dzwiek) {
                DzwiekPytania();
            }
        }
        return true;
    }
    // One verdict per marked answer, also when Enter comes again later.
    if (faza_ == Faza::odpowiedz_zaznaczona && key == tk::keys::Enter) {
        if (wykonaj) {
            spr.set_interval(czasy_pytania(gra::indeks_litery(stan.zaznaczona)).napiecie);
            ustaw_faze(Faza::werdykt);
        }
        return true;
    }
    // A game starts only from the idle screen with the base loaded.
    if (faza_ == Faza::bezczynnosc && key == tk::keys::Space && nowa_gra->enabled() &&
        !tabela_czeka() && !kwalifikacja_trwa()) {
        if (wykonaj) {
            nowa_graClick();
        }
        return true;
    }
    if (faza_ != Faza::pytanie_otwarte) {
        return false;
    }
    if (key == tk::keys::Enter) {
        const bool cos_widac = publika_tlo->visible() || telefon_tlo->visible();
        if (wykonaj) {
            ukryj_wykres();
            ukryj_telefon();
        }
        return cos_widac;
    }
    if (key == tk::keys::Escape) {
        if (!pytanie_na_ekranie()) {
            return false;
        }
        if (wykonaj) {
            rezygnacja();
        }
        return true;
    }
    if (key >= U'1' && key <= U'4') {
        // The key of an answer removed by fifty-fifty does nothing at all.
        const int i = static_cast<int>(key - U'1');
        if (!odpowiedz[i]->enabled()) {
            return false;
        }
        if (wykonaj) {
            zaznacz(i);
        }
        return true;
    }
    for (const OpisKola& k : opisy_kol) {
        if (key == k.klawisz && kolo_dostepne(k.kolo)) {
            if (wykonaj) {
                uzyj_kola(k.kolo);
            }
            return true;
        }
    }
    return false;
}

void TForm1::zaznacz(int i) {
    podpowiedz_odpowiedz();
    porzuc_glosowanie();
    oznacz_odpowiedz(i);
    ustaw_faze(gra::Faza::odpowiedz_zaznaczona);
    ukryj_telefon();
    ukryj_wykres();
}

void TForm1::kod(char32_t key) {
    if (!pytanie_na_ekranie()) {
        return;
    }
    std::string bufor = kody->text();
    if (key == tk::keys::Enter) {
        for (std::size_t i = 0; i < kKody.size(); ++i) {
            if (bufor == kKody[i]) {
                kody->set_text("");
                // During the million the codes do nothing.
                if (faza_ != gra::Faza::milion) {
                    dobra_z_kodu(i == 0 ? 0 : (i == 1 ? 7 : 12));
                }
                return;
            }
        }
        return;
    }
    if (key < U'a' || key > U'z') {
        return;
    }
    const char c = static_cast<char>(key);
    for (std::string_view k : kKody) {
        if (bufor.size() < k.size() && k.starts_with(bufor) && k[bufor.size()] == c) {
            kody->set_text(bufor + c);
            return;
        }
    }
    for (std::string_view k : kKody) {
        if (k.front() == c) {
            kody->set_text(std::string(1, c));
            return;
        }
    }
}

void TForm1::dobra_z_kodu(int skok) {
    porzuc_glosowanie();
    // The code is this question's answer: its lifelines are over, and the host has nothing left
    // to mark on it.
    zakoncz_kola();
    if ((skok > 0 ? skok : stan.poziom + 1) == 13) {
        // The top by codes ends as the last answer does: the million with its banner and table.
        stan.poziom = 13;
        zacznij_milion();
        po_dobrej(gra::Faza::milion);
        return;
    }
    // The pause is that of a code on the question on screen.
    dobrze.set_interval(czasy_pytania(0).przerwa_po_kodzie);
    // A jump sets the level before its sound, a correct answer raises it after.
    if (skok > 0) {
        stan.poziom = skok;
    }
    if (stan.dzwiek) {
        DzwiekGwarantowanej();
    }
    if (skok == 0) {
        stan.poziom += 1;
    }
    po_dobrej(gra::Faza::dobra_z_kodu);
}
