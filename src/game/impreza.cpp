// Party mode on the main window: the join codes on the idle screen, the host's buttons (the
// host's keys by another way), the audience's vote from their phones, and the snapshot of the
// game the phones are shown.

#include <algorithm>

#include "game/Unit1.h"
#include "game/drabinka.h"
#include "party/qr.h"
#include "party/serwer.h"
#include "toolkit/keys.h"
#include "toolkit/system.h"

namespace {

// The host's key of each action, in the order of impreza::Akcja up to Rezygnuj.
constexpr char32_t kKlawiszAkcji[] = {
    tk::keys::Space, tk::keys::Enter, U'1', U'2', U'3', U'4', U'7', U'8', U'9', tk::keys::Escape,
};

constexpr int kSkalaQR = 4;
constexpr int kPoWszystkichGlosach = 2;   // seconds the vote stays open once every page voted
constexpr int kSrodekProwadzacego = 220;  // the middle of each join code's column
constexpr int kSrodekPublicznosci = 610;

tk::Label* napis_imprezy(tk::Form& f, const std::string& nazwa, tk::Rect r, int wysokosc,
                         tk::Color kolor, bool gruby) {
    tk::Label& l = f.add<tk::Label>(nazwa);
    l.set_bounds(r);
    l.setup({gruby, false, wysokosc}, kolor, tk::Align::Center, false);
    return &l;
}

}  // namespace

void TForm1::wlacz_impreze(impreza::Serwer& serwer, int czas_glosowania,
                           const std::string& adres_prowadzacego_,
                           const std::string& adres_publicznosci_, int czas_kwalifikacji) {
    serwer_ = &serwer;
    czas_glosowania_ = czas_glosowania;
    // The hint label would tell the room the answer: in party mode the host's phone does that.
    podpow->set_caption("");

    // Two columns over the photograph: the host's code on the left, the audience's on the right.
    struct Kolumna {
        const char* nazwa;
        const char* tytul;
        const std::string* adres;
        int srodek;
        tk::Picture** qr;
        tk::Label** napis;
    };
    const Kolumna kolumny[] = {
        {"prowadzacego", "Prowadzący", &adres_prowadzacego_, kSrodekProwadzacego, &qr_prowadzacego,
         &adres_prowadzacego},
        {"publicznosci", "Publiczność", &adres_publicznosci_, kSrodekPublicznosci, &qr_publicznosci,
         &adres_publicznosci},
    };
    adres_gry_ = adres_prowadzacego_.substr(0, adres_prowadzacego_.find("/h/"));
    for (const Kolumna& k : kolumny) {
        // A dark panel under each column keeps the address readable over the photograph.
        tk::Picture& tlo = form.add<tk::Picture>(std::string("tlo_") + k.nazwa);
        tlo.set_bounds({ox + k.srodek - 180, oy + 150, 360, 296});
        tlo.set_image(tk::Image(360, 296, 0xC8080A24u, true));
        tk::Label* tytul =
            napis_imprezy(form, std::string("tytul_") + k.nazwa,
                          {ox + k.srodek - 190, oy + 156, 380, 26}, 22, {243, 211, 107}, true);
        tytul->set_caption(k.tytul);
        *k.qr = &form.add<tk::Picture>(std::string("qr_") + k.nazwa);
        tk::Label* linia1 =
            napis_imprezy(form, std::string("adres_") + k.nazwa,
                          {ox + k.srodek - 190, oy + 400, 380, 18}, 15, tk::colors::white, true);
        tk::Label* linia2 =
            napis_imprezy(form, std::string("token_") + k.nazwa,
                          {ox + k.srodek - 190, oy + 420, 380, 18}, 14, tk::colors::white, false);
        *k.napis = linia1;
        std::vector<tk::Control*>& kolumna =
            k.qr == &qr_prowadzacego ? kod_prowadzacego_ : kod_publicznosci_;
        kolumna = {&tlo, tytul, *k.qr, linia1, linia2};
        pokaz_adres(kolumna, k.srodek, *k.adres);
    }
    // Where the system's firewall may keep the phones out, the room is told what to do, under
    // the audience's code and while it shows.
    if (const std::string rada = tk::firewall_hint(); !rada.empty()) {
        tk::Picture& tlo = form.add<tk::Picture>("tlo_zapory");
        tlo.set_bounds({ox + 40, oy + 452, 750, 26});
        tlo.set_image(tk::Image(750, 26, 0xC8080A24u, true));
        tk::Label* zapora =
            napis_imprezy(form, "zapora", {ox, oy + 456, 830, 20}, 15, {243, 211, 107}, false);
        zapora->set_caption(rada);
        kod_publicznosci_.insert(kod_publicznosci_.end(), {&tlo, zapora});
    }
    napis_glosowania =
        napis_imprezy(form, "napis_glosowania", {ox, oy + 452, 830, 30}, 22, {243, 211, 107}, true);
    napis_glosowania->hide();
    kwalifikacja_ = std::make_unique<EkranKwalifikacji>(
        EkranKwalifikacji::Otoczenie{
            app, form, ox, oy,
            [this](std::string_view nazwa) {
                if (stan.dzwiek) {
                    graj(nazwa);
                }
            },
            [this] { publikuj_migawke(); }, [&serwer] { return serwer.teraz(); },
            [&serwer](const std::vector<std::string>& telefony) { serwer.pinguj(telefony); }},
        czas_kwalifikacji * 1000);
    if (const std::string blad = kwalifikacja_->wczytaj_pytania(); !blad.empty()) {
        app.message_box("Dukatowo", blad);
    }
    pokaz_kody_dolaczenia();
    app.on_settled = [this] { publikuj_migawke(); };
    publikuj_migawke();
}

// A join code's picture and its address in words, split after the port so that each line fits
// its column: {panel, title, code, first line, second line}.
void TForm1::pokaz_adres(const std::vector<tk::Control*>& kolumna, int srodek,
                         const std::string& adres) {
    auto& qr = static_cast<tk::Picture&>(*kolumna[2]);
    if (const std::optional<impreza::KodQR> kod = impreza::koduj_qr(adres)) {
        tk::Image img = impreza::obraz_qr(*kod, kSkalaQR);
        qr.set_bounds({ox + srodek - img.width / 2, oy + 186, img.width, img.height});
        qr.set_image(std::move(img));
    }
    const std::size_t ciecie = adres.find('/', adres.find("//") + 2);
    static_cast<tk::Label&>(*kolumna[3]).set_caption(adres.substr(0, ciecie));
    static_cast<tk::Label&>(*kolumna[4])
        .set_caption(ciecie == std::string::npos ? "" : adres.substr(ciecie));
}

void TForm1::pokaz_kody_dolaczenia() {
    // The host's code only until a phone has paired with it: after that a guest who scans the
    // television gets nothing. A fresh code asked for during a game shows over it until then.
    const bool sparowany = serwer_ != nullptr && serwer_->sparowany();
    if (sparowany) {
        nowy_kod_w_grze_ = false;
    }
    const bool publicznosc = impreza_wlaczona() && !gra_trwa();
    const bool prowadzacy = impreza_wlaczona() && !sparowany && (!gra_trwa() || nowy_kod_w_grze_);
    for (tk::Control* c : kod_prowadzacego_) {
        c->set_visible(prowadzacy);
    }
    for (tk::Control* c : kod_publicznosci_) {
        c->set_visible(publicznosc);
    }
    if (kwalifikacja_) {
        kwalifikacja_->pokaz(gra_trwa());
    }
}

void TForm1::nowy_kod_prowadzacego() {
    if (serwer_ == nullptr) {
        return;
    }
    const std::string token = serwer_->nowy_kod_prowadzacego();
    pokaz_adres(kod_prowadzacego_, kSrodekProwadzacego, adres_gry_ + "/h/" + token);
    nowy_kod_w_grze_ = gra_trwa();
    publikuj_migawke();
    pokaz_kody_dolaczenia();
}

impreza::OdpowiedzGry TForm1::prosba_kandydata(const impreza::ProsbaKandydata& p) {
    if (!kwalifikacja_) {
        return {impreza::kNieTeraz, {}};
    }
    return kwalifikacja_->prosba(p);
}

void TForm1::pong_kandydata(const std::string& urzadzenie, std::int64_t wyslano,
                            std::int64_t odebrano) {
    if (kwalifikacja_) {
        kwalifikacja_->pong(urzadzenie, wyslano, odebrano);
    }
}

bool TForm1::klawisz_kwalifikacji(char32_t key) {
    if (!kwalifikacja_ || (key != U'k' && key != U'K') || tabela_czeka()) {
        return false;
    }
    return kwalifikacja_->rozpocznij(gra_trwa()) == impreza::kZrobione;
}

void TForm1::podpowiedz_odpowiedz() {
    podpow->set_caption(impreza_wlaczona() ? std::string() : "Odpowiedź: " + stan.poprawna);
}

int TForm1::akcja_z_telefonu(impreza::Akcja a) {
    if (a == impreza::Akcja::Kwalifikacja) {
        if (!kwalifikacja_ || tabela_czeka()) {
            return impreza::kNieTeraz;
        }
        return kwalifikacja_->rozpocznij(gra_trwa());
    }
    if (a == impreza::Akcja::KoniecGlosowania) {
        if (!glosowanie_trwa()) {
            return impreza::kNieTeraz;
        }
        zamknij_glosowanie();
        return impreza::kZrobione;
    }
    const char32_t klawisz = kKlawiszAkcji[static_cast<int>(a)];
    if (!klawiatura() || !klawisz_prowadzacego(klawisz, false)) {
        return impreza::kNieTeraz;
    }
    klawisz_prowadzacego(klawisz);
    return impreza::kZrobione;
}

int TForm1::glos_z_telefonu(std::uint32_t nr, const std::string& urzadzenie, int litera,
                            const std::vector<std::string>& podlaczone) {
    const impreza::WynikGlosu w = glosowanie.glosuj(nr, urzadzenie, litera);
    if (w != impreza::WynikGlosu::Przyjety && w != impreza::WynikGlosu::Zastapiony) {
        return impreza::kNieTeraz;
    }
    // Every phone with the audience page open has voted: no need to wait for the time. Which
    // phones, not how many: a vote from a phone whose page has just closed must not stand in
    // for one still deciding.
    const bool wszystkie = !podlaczone.empty() && std::all_of(podlaczone.begin(), podlaczone.end(),
                                                              [this](const std::string& tel) {
                                                                  return glosowanie.zaglosowal(tel);
                                                              });
    if (wszystkie && !wszyscy_zaglosowali_) {
        // The last phone still has a moment to change its mind: the vote ends in 2 s.
        wszyscy_zaglosowali_ = true;
        pozostalo_ = std::min(pozostalo_, kPoWszystkichGlosach);
        glosowanie_cz.start();
        glosowanie_cz.set_interval(1000);
    }
    napis_glosowania->set_caption("Publiczność głosuje: " + std::to_string(pozostalo_) +
                                  " s · głosów: " + std::to_string(glosowanie.glosow()));
    return impreza::kZrobione;
}

void TForm1::otworz_glosowanie() {
    std::array<bool, 4> do_wyboru{};
    for (int i = 0; i < 4; ++i) {
        do_wyboru[i] = odpowiedz[i]->enabled();
    }
    glosowanie.otworz(++nr_glosowania_, do_wyboru);
    wszyscy_zaglosowali_ = false;
    wykres_z_glosow_ = false;
    glosy_do_wykresu_ = true;
    pozostalo_ = czas_glosowania_;
    glosowanie_cz.start();
    napis_glosowania->set_caption("Publiczność głosuje: " + std::to_string(pozostalo_) + " s");
    napis_glosowania->show();
}

void TForm1::glosowanie_czTimer() {
    // With 30 seconds set, the ticks show 29 down to 1 and the thirtieth closes the vote.
    pozostalo_ -= 1;
    if (pozostalo_ <= 0) {
        zamknij_glosowanie();
        return;
    }
    napis_glosowania->set_caption("Publiczność głosuje: " + std::to_string(pozostalo_) +
                                  " s · głosów: " + std::to_string(glosowanie.glosow()));
}

// The timer, the host's action and the last awaited phone can each end the vote. The guard lets
// only the first of them go on to the chart.
void TForm1::zamknij_glosowanie() {
    if (!glosowanie.otwarte()) {
        return;
    }
    glosowanie.zamknij();
    glosowanie_cz.stop();
    pozostalo_ = 0;
    napis_glosowania->hide();
    wykres_po_glosowaniu();
}

// Ends the vote without a chart, as when an answer is marked or a code is accepted. It also runs
// outside party mode, when the label was never created, hence the null test.
void TForm1::porzuc_glosowanie() {
    glosowanie.porzuc();
    glosowanie_cz.stop();
    pozostalo_ = 0;
    wykres_z_glosow_ = false;
    glosy_do_wykresu_ = false;
    if (napis_glosowania != nullptr) {
        napis_glosowania->hide();
    }
}

impreza::Migawka TForm1::migawka() {
    impreza::Migawka m;
    m.prowadzacy_klawiatura = klawiatura();
    m.gra_trwa = gra_trwa();
    m.faza = gra::opis_fazy(faza_).krok_prowadzacego;
    m.poziom = stan.poziom;
    m.napis = pytanieza->caption();
    m.tabela_czeka = tabela_czeka();
    m.dzingiel =
        !odp[0]->has_image() && (faza_ == gra::Faza::zapowiedz || faza_ == gra::Faza::start_wjazdu);
    // The question counts as on screen from the end of its slide-in, when its boxes appear.
    m.pytanie_widac = gra_trwa() && odp[0]->has_image();
    if (m.pytanie_widac) {
        m.pytanie = {pyt1->caption(), pyt2->caption()};
        for (int i = 0; i < 4; ++i) {
            m.odpowiedzi[i] = odpowiedz[i]->caption();
            m.usuniete[i] = !odpowiedz[i]->enabled();
        }
        m.poprawna = gra::indeks_litery(stan.poprawna);
        m.zaznaczona = gra::indeks_litery(stan.zaznaczona);
        if (m.zaznaczona >= 0 && !werdykt_czeka()) {
            m.werdykt = m.zaznaczona == m.poprawna ? 1 : 0;
        }
        // A right verdict has already raised the level; the television still shows its
        // question until the next one comes.
        if (m.werdykt == 1) {
            m.poziom = std::max(1, stan.poziom - 1);
        }
    }
    if (gra_trwa() && m.poziom >= 1 && m.poziom <= 12) {
        m.stawka = std::string(drabinka::suma(m.poziom));
        m.gwarantowana = std::string(drabinka::suma_po_zlej(m.poziom));
        m.rezygnacja = std::string(drabinka::suma_trzymana(m.poziom));
    }
    m.kola = {{{stan.uzyto_telefon, tel_cz.enabled()},
               {stan.uzyto_publicznosc, pub_cz.enabled()},
               {stan.uzyto_fifti, fif_cz.enabled()}}};
    if (telefon_tlo->visible()) {
        m.telefon_litera = gra::indeks_litery(podpowiedz->caption());
        m.telefon_fraza = kolega->caption();
    }
    m.wykres = publika_tlo->visible();
    if (m.wykres) {
        m.procenty = procenty_wykresu_;
        m.wykres_z_glosow = wykres_z_glosow_;
    }
    for (int a = 0; a <= static_cast<int>(impreza::Akcja::Rezygnuj); ++a) {
        if (klawiatura() && klawisz_prowadzacego(kKlawiszAkcji[a], false)) {
            m.akcje.emplace_back(impreza::nazwa_akcji(static_cast<impreza::Akcja>(a)));
        }
    }
    if (glosowanie.otwarte()) {
        m.akcje.emplace_back(impreza::nazwa_akcji(impreza::Akcja::KoniecGlosowania));
    }
    if (kwalifikacja_) {
        if (kwalifikacja_->mozna_rozpoczac(gra_trwa()) && !tabela_czeka()) {
            m.akcje.emplace_back(impreza::nazwa_akcji(impreza::Akcja::Kwalifikacja));
        }
        kwalifikacja_->do_migawki(m);
    }
    m.glosowanie = glosowanie.otwarte();
    m.glosowanie_nr = glosowanie.nr();
    m.pozostalo = pozostalo_;
    m.do_wyboru = glosowanie.do_wyboru();
    m.glosow = glosowanie.glosow();
    m.liczby = glosowanie.liczby();
    m.wszyscy_zaglosowali = glosowanie.otwarte() && wszyscy_zaglosowali_;
    return m;
}

void TForm1::publikuj_migawke() {
    if (serwer_ == nullptr) {
        return;
    }
    // Done before the comparison, so the codes follow the game even when nothing new is sent.
    pokaz_kody_dolaczenia();
    auto m = std::make_shared<const impreza::Migawka>(migawka());
    // Compares contents, not pointers, so an unchanged state is not sent again. The remaining time
    // is part of the snapshot, so each tick of the vote counts as a change.
    if (opublikowana_ && *opublikowana_ == *m) {
        return;
    }
    // Window and server share one immutable snapshot. The copy kept here must be taken before the
    // move empties m.
    opublikowana_ = m;
    serwer_->publikuj(std::move(m));
}
