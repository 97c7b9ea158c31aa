// Headless Chromium driven over its DevTools pipe: open a page, read values of its script,
// take a screenshot. For checks of the party pages as a phone's browser runs them.
#pragma once

#include <sys/types.h>

#include <string>

namespace wsparcie {

class Przegladarka {
  public:
    // Chromium is installed.
    static bool jest();
    // A phone-sized window; a fresh profile in `profil` (a folder that may not exist yet).
    Przegladarka(const std::string& profil, int szerokosc = 390, int wysokosc = 844);
    ~Przegladarka();
    Przegladarka(const Przegladarka&) = delete;
    Przegladarka& operator=(const Przegladarka&) = delete;

    bool gotowa() const { return !sesja_.empty(); }
    bool otworz(const std::string& adres);
    // The value of a script expression that gives a string (empty on any failure).
    std::string wartosc(const std::string& wyrazenie);
    bool zrzut(const std::string& plik_png);

  private:
    // Sends a command and returns its answer (at most 10 s).
    std::string polecenie(const std::string& metoda, const std::string& parametry,
                          bool w_sesji = true);

    pid_t pid_ = -1;
    int do_ = -1;
    int od_ = -1;
    int id_ = 0;
    std::string sesja_;
    std::string bufor_;
};

}  // namespace wsparcie
