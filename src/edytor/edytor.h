// The question editor's web interface as a plain function: a request (method, path, query,
// headers, body, the peer's address) in, a response out. The small server that carries it lives
// beside it (serwer_edytora.h); the page is built into the program. Every change of a set goes
// through the base tool's rules and is saved as a set's new version (questions/zestawy.h).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "linebreak.h"
#include "toolkit/files.h"

namespace edytor {

struct Zadanie {
    std::string metoda;  // "GET", "POST", ...
    std::string sciezka;
    std::map<std::string, std::string> zapytanie;  // query parameters, decoded
    std::map<std::string, std::string> naglowki;   // header names in lower case
    std::string tresc;
    std::string adres;  // the peer's IP address
};

struct Odpowiedz {
    int status = 200;
    std::string typ = "application/json; charset=utf-8";
    std::string tresc;
    std::vector<std::pair<std::string, std::string>> naglowki;
};

// A request body may be this large: a file to import and a little more.
inline constexpr std::size_t kNajwiekszaTresc = (8u << 20) + (64u << 10);

// The question area drawn with two lines and four answers, as PNG; `skala` 1 or 2.
using Rysuj = std::function<std::string(const std::string&, const std::string&,
                                        const std::array<std::string, 4>&, int skala)>;

// What a file brought in (an import in the editor or a file dropped on the game) came to.
struct Import {
    bool udany = false;
    std::string nazwa;  // the set it became
    int pytan = 0;
    std::string komunikat;  // Polish: what happened, or why nothing was changed
};
// Checks a file's bytes and makes a set of them named `nazwa`; `zastap` replaces a set of that
// name (keeping its memory of asked questions), otherwise such a set is an error.
Import importuj(tk::Files& files, std::string_view bytes, std::string_view plik,
                const std::string& nazwa, const basetool::Measure& miara, bool zastap);

class Edytor {
  public:
    // `files` are the player's files; `token` the secret part of every address.
    Edytor(tk::Files& files, std::string token, basetool::Measure miara, Rysuj rysuj);

    // The port the server got: the only Host and Origin accepted name it.
    void ustaw_port(int port) { port_ = port; }
    const std::string& token() const { return token_; }

    // Any thread; changes of sets are made one at a time.
    Odpowiedz obsluz(const Zadanie& z);

  private:
    Odpowiedz trasa(const Zadanie& z, std::string_view reszta);

    tk::Files& files_;
    std::string token_;
    basetool::Measure miara_;
    Rysuj rysuj_;
    int port_ = 0;
    std::mutex mutex_;
};

}  // namespace edytor
