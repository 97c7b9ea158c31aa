// A question source dropped on the game window: checked by the base tool's rules and made into
// a set named after the file, which the next game plays.
#include <algorithm>

#include "edytor/edytor.h"
#include "game/Unit1.h"
#include "import.h"
#include "questions/zestawy.h"
#include "screens/Unit2.h"
#include "screens/uklad.h"
#include "toolkit/ascii.h"
#include "wersja.h"

// Each refusal reports its reason and returns before the chosen set changes; only a successful
// import reaches wybierz().
void TForm1::upuszczono_plik(const std::filesystem::path& plik) {
    const std::string tytul(wersja::kNazwa);
    if (gra_trwa() || tabela_czeka()) {
        app.message_box(tytul, "Plik z pytaniami można upuścić na grę, gdy żadna gra nie trwa.");
        return;
    }
    // Lower case lets "PYTANIA.CSV" through. Only the last extension counts, so "a.csv.txt" is
    // refused.
    const std::string rozszerzenie = tk::ascii_lower(tk::path_utf8(plik.extension()));
    const std::string nazwa_pliku = tk::path_utf8(plik.filename());
    if (rozszerzenie != ".tsv" && rozszerzenie != ".csv") {
        app.message_box(tytul, "„" + nazwa_pliku +
                                   "” to nie plik z pytaniami. Upuść na grę plik .csv (zapisany "
                                   "w arkuszu jako CSV) albo .tsv. Nic nie zostało zmienione.");
        return;
    }
    std::string bajty;
    try {
        bajty = app.files().read(plik, basetool::kImportLimit);
    } catch (const tk::FileError& e) {
        app.message_box(tytul, "Nie można odczytać pliku „" + nazwa_pliku + "” (" + e.what() +
                                   "). Nic nie zostało zmienione.");
        return;
    }
    const tk::Font pismo{true, false, uklad::kPismoPytan};
    // Measures text in the bold question font, so the import judges widths as this window draws
    // them.
    const basetool::Measure miara = [this, pismo](std::string_view t) {
        return app.text().measure(t, pismo).width;
    };
    const edytor::Import im =
        edytor::importuj(app.files(), bajty, nazwa_pliku, tk::path_utf8(plik.stem()), miara, true);
    if (!im.udany) {
        app.message_box(tytul, im.komunikat);
        return;
    }
    // Assumes the choice will succeed; the catch below replaces it. The set already exists by
    // then, so a failed choice is added to the import's message instead of being reported as a
    // failed import.
    std::string dalej = " i wybrany: zagra od następnej gry.";
    try {
        zestawy::wybierz(app.files(), im.nazwa);
        // Skipped when wybierz() throws, as the game then stays with its current set.
        zmieniono_zestaw();
    } catch (const tk::FileError& e) {
        dalej =
            ", ale nie można go wybrać (" + std::string(e.what()) + "); wybierz go w ustawieniach.";
    }
    // Runs even after a failed choice, since the import itself succeeded. The settings window may
    // not exist yet.
    if (Form2 != nullptr) {
        Form2->odswiez_zestaw();
    }
    app.message_box(tytul, im.komunikat + dalej);
}
