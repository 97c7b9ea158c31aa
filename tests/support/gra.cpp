/*
 * Sets up and drives a whole game for the tests. A temporary folder is filled with fixture files,
 * the application and both windows are built over it on the headless backend, and the simulated
 * player then clicks and lets time pass. The fixture questions follow from level and number alone,
 * so a test can work out the expected text and letter without reading the base.
 */
#include "support/gra.h"

#include <atomic>
#include <stdexcept>

#include "questions/szyfer.h"
#include "toolkit/cp1250.h"
#include "toolkit/resources.h"
#include "toolkit/textfile.h"

namespace wsparcie {

std::ostream& operator<<(std::ostream& o, const Sound& s) {
    return o << s.source << (s.loop ? "(loop)" : "") << "@" << s.time;
}

// A sound at exactly t0 is included. With t0 = 1200, one recorded at 1500 comes out with time 300.
std::vector<Sound> Gra::dzwieki_od(std::int64_t t0) {
    std::vector<Sound> out;
    for (const auto& s : dzwieki()) {
        if (s.time >= t0) {
            out.push_back({s.time - t0, s.source, s.loop});
        }
    }
    return out;
}

namespace fs = std::filesystem;

// Level 1, number 0 gives index 1, "B"; level 3, number 1 gives 4 % 4 = 0, "A".
std::string poprawna_testowa(int poziom, int numer) {
    static const char* kLitery[] = {"A", "B", "C", "D"};
    return kLitery[(poziom + numer) % 4];
}

baza::Pytanie pytanie_testowe(int poziom, int numer) {
    baza::Pytanie p;
    const std::string id = std::to_string(poziom) + "." + std::to_string(numer);
    p.pyt1 = "Pytanie " + id + " za ile?";
    p.pyt2 = "Druga linia " + id;
    const char* litery = "ABCD";
    for (int i = 0; i < 4; ++i) {
        p.odpowiedzi[static_cast<std::size_t>(i)] =
            std::string("Odpowiedź ") + litery[i] + " " + id;
        // The base holds CP1250 text and "ź" differs there from UTF-8. The two question lines are
        // plain ASCII, so they need no conversion.
        p.odpowiedzi[static_cast<std::size_t>(i)] =
            tk::utf8_to_cp1250(p.odpowiedzi[static_cast<std::size_t>(i)]);
    }
    p.poprawna = poprawna_testowa(poziom, numer);
    return p;
}

std::vector<std::string> baza_testowa(const std::array<int, 12>& ile) {
    std::array<std::vector<baza::Pytanie>, 12> poziomy;
    for (int l = 0; l < 12; ++l) {
        for (int n = 0; n < ile[static_cast<std::size_t>(l)]; ++n) {
            poziomy[static_cast<std::size_t>(l)].push_back(pytanie_testowe(l + 1, n));
        }
    }
    return szyfer::szyfruj(baza::zbuduj_plain(poziomy, "2026-12-16 r"));
}

Folder::Folder() {
    static std::atomic<int> licznik{0};
    // The process id keeps parallel test runs apart, the counter keeps folders within one run
    // apart. A folder left under the same name is cleared first.
    dir_ = fs::temp_directory_path() /
           ("dukatowo-test-" + std::to_string(::getpid()) + "-" + std::to_string(licznik++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

Folder::~Folder() {
    std::error_code ec;
    // The error code overload keeps a failed deletion from throwing out of the destructor.
    fs::remove_all(dir_, ec);
}

void Folder::zapisz(const std::string& nazwa, const std::vector<std::string>& linie) const {
    // Names may contain a subfolder, such as "Extra/sel1.wav", which has to exist before the
    // write.
    fs::create_directories((dir_ / nazwa).parent_path());
    tk::write_lines(dir_ / nazwa, linie);
}

std::vector<std::string> Folder::czytaj(const std::string& nazwa) const {
    return tk::read_lines(dir_ / nazwa);
}

std::unique_ptr<Folder> Gra::przygotuj(const Ustawienia& u) {
    auto f = std::make_unique<Folder>();
    if (!u.bez_conf) {
        f->zapisz("conf.cfg",
                  {u.dzwiek ? "1" : "0", u.klawiatura ? "1" : "0", "1", u.tudum ? "1" : "0", "1"});
    }
    // The file is left out altogether, so the game meets a missing base, not an empty one.
    if (!u.bez_bazy) {
        f->zapisz("pytania.pdm", baza_testowa(u.ile));
    }
    f->zapisz("q.dkw", u.pamiec);
    if (u.pakiet) {
        // Only the marker is needed: the headless sound channel never opens the files.
        f->zapisz("Extra/sel1.wav", {"RIFF"});
    }
    // Ten pairs of lines, a sum and a name, make an empty score table.
    std::vector<std::string> wyniki;
    for (int i = 0; i < 10; ++i) {
        wyniki.push_back("0");
        wyniki.push_back("---");
    }
    f->zapisz("scores.dkw", szyfer::szyfruj(wyniki));
    return f;
}

Gra::Gra(const Ustawienia& u) : Gra(u, przygotuj(u)) {}

namespace {

// Ownership goes to the caller with the returned pointer; wskaznik keeps a plain one, so the tests
// can still inject failures afterwards.
std::unique_ptr<tk::testing::FaultyFiles> pliki_w(const Folder& f,
                                                  tk::testing::FaultyFiles*& wskaznik) {
    auto p = std::make_unique<tk::testing::FaultyFiles>(f.sciezka());
    wskaznik = p.get();
    return p;
}

}  // namespace

// The initialisers run in member order: folder_ must be set before app_ is built from its path,
// and building app_ also fills pliki_.
Gra::Gra(const Ustawienia& u, std::unique_ptr<Folder> folder)
    : folder_(std::move(folder)),
      backend_(u.ekran, u.ziarno),
      app_(backend_, pliki_w(*folder_, pliki_), u.skala),
      player_(app_, backend_) {
    app_.set_sharp_source(tk::builtin_sharp_picture);
    // Armed before the windows exist, so their file steps count too. The fixture files were
    // written past this service and use up no steps.
    pliki_->fail_at(u.awaria);
    for (const std::string& n : u.zabronione) {
        pliki_->deny(n);
    }
    // The windows refer to each other: the second takes the first when built, and polacz then
    // gives the first its link back.
    f1_ = std::make_unique<OknoTestowe>(app_);
    f2_ = std::make_unique<TForm2>(app_, *f1_);
    f1_->polacz(*f2_);
    // The host settings as the settings file says, also where the file is missing or damaged.
    ustaw([&](ustawienia::Ustawienia& s) {
        s.prowadzacy =
            u.klawiatura ? ustawienia::Prowadzacy::klawiatura : ustawienia::Prowadzacy::komputer;
        s.tudum = u.tudum;
    });
    app_.compose();
}

// Returns 0 when the question is already open. A result that reaches the limit does not by itself
// tell whether it opened.
std::int64_t Gra::czekaj_na_pytanie(std::int64_t limit) {
    const std::int64_t start = teraz();
    while (!f1().czeka_na_odpowiedz() && teraz() - start < limit) {
        czekaj(10);
    }
    return teraz() - start;
}

bool Gra::kliknij_odpowiedz(int litera) {
    // The index is not checked, so litera must be 0 to 3; indeks_poprawnej gives the one for the
    // current question.
    static const char* kNazwy[] = {"odpA", "odpB", "odpC", "odpD"};
    return player_.click(kNazwy[litera]);
}

int Gra::indeks_poprawnej() const {
    return gra::indeks_litery(f1_->stan.poprawna);
}

}  // namespace wsparcie
