// A whole game on the headless backend: both windows, fixture files in a temporary working
// folder, a seeded random generator and a player who clicks, points and types.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "questions/pytanie.h"
#include "screens/Unit2.h"
#include "support/okno_testowe.h"
#include "toolkit/testing/faulty_files.h"
#include "toolkit/testing/headless.h"

namespace wsparcie {

// A sound the game asked for, at a time relative to some moment of the test.
struct Sound {
    std::int64_t time;
    std::string source;
    bool loop;
    friend bool operator==(const Sound&, const Sound&) = default;
};

std::ostream& operator<<(std::ostream& o, const Sound& s);

// The question of level `poziom`, number `numer` in a fixture base: recognisable texts and a
// correct letter that goes round A, B, C, D.
baza::Pytanie pytanie_testowe(int poziom, int numer);
std::string poprawna_testowa(int poziom, int numer);

// Enciphered lines of a base with `ile[L]` questions on level L + 1.
std::vector<std::string> baza_testowa(const std::array<int, 12>& ile);

// A temporary folder holding the game's files while it lives.
class Folder {
  public:
    Folder();
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const std::filesystem::path& sciezka() const { return dir_; }
    void zapisz(const std::string& nazwa, const std::vector<std::string>& linie) const;
    std::vector<std::string> czytaj(const std::string& nazwa) const;

  private:
    std::filesystem::path dir_;
};

struct Ustawienia {
    tk::Size ekran{1024, 768};  // physical pixels
    tk::Scaling skala{};        // 1:1 unless a test asks for another scale
    std::uint64_t ziarno = 2024;
    bool dzwiek = true;
    bool klawiatura = false;  // the keyboard host instead of the computer
    bool tudum = false;       // automatic jingle-then-question for the keyboard host
    bool pakiet = false;      // the sound pack is installed (and switched on by conf.cfg)
    std::array<int, 12> ile{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    bool bez_bazy = false;
    bool bez_conf = false;
    std::vector<std::string> pamiec{"n"};
    int awaria = 0;  // the step of the files service that fails, counted from the start
    std::vector<std::string> zabronione;  // files the game may not open, as of mode 000
};

class Gra {
  public:
    explicit Gra(const Ustawienia& u = {});
    // Starts the game from files already in the folder (for tests that prepare their own).
    Gra(const Ustawienia& u, std::unique_ptr<Folder> folder);

    Folder& folder() { return *folder_; }
    // The game's files service, rooted in the folder; it can make any step of a file fail.
    tk::testing::FaultyFiles& pliki() { return *pliki_; }
    OknoTestowe& f1() { return *f1_; }
    TForm2& f2() { return *f2_; }
    gra::Stan& stan() { return f1_->stan; }
    tk::testing::Player& gracz() { return player_; }
    tk::testing::HeadlessBackend& backend() { return backend_; }
    tk::Application& app() { return app_; }
    const std::vector<tk::testing::SoundRecord>& dzwieki() {
        return backend_.recorded_sound().played;
    }
    // The sounds asked for from `t0` on, their times relative to it.
    std::vector<Sound> dzwieki_od(std::int64_t t0);
    std::int64_t teraz() const { return player_.now(); }
    void czekaj(std::int64_t ms) { player_.advance(ms); }
    // Waits until the current question is open (or `limit` ms pass); returns the time waited.
    std::int64_t czekaj_na_pytanie(std::int64_t limit = 20000);
    // Clicks the answer box of a letter 0..3.
    bool kliknij_odpowiedz(int litera);
    int indeks_poprawnej() const;
    // Changes the game's settings as the side window would hand them over.
    template <class F>
    void ustaw(F zmiana) {
        ustawienia::Ustawienia s = f1_->ustawienia_gry();
        zmiana(s);
        f1_->zmien_ustawienia(s);
    }

    // A folder with the files of a game with these settings.
    static std::unique_ptr<Folder> przygotuj(const Ustawienia& u);

  private:
    std::unique_ptr<Folder> folder_;
    tk::testing::FaultyFiles* pliki_;
    tk::testing::HeadlessBackend backend_;
    tk::Application app_;
    tk::testing::Player player_;
    std::unique_ptr<OknoTestowe> f1_;
    std::unique_ptr<TForm2> f2_;
};

// Starts a game (after the loading step) and answers correctly until the question of level
// `poziom` is open.
void dojdz_do(Gra& g, int poziom = 1);

// Plays a game with `szczebel` rungs won and ends it as a player does: resigning with that sum,
// or at 12 the million's banner running out. The score table then shows the sum.
void zakoncz(Gra& g, int szczebel);

}  // namespace wsparcie
