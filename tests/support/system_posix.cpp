#include <sys/stat.h>

#include <cstdlib>

#include "support/system.h"

namespace wsparcie {

bool zrob_potok(const std::filesystem::path& p) {
    return ::mkfifo(p.c_str(), 0644) == 0;
}

bool zrob_urzadzenie(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::create_symlink("/dev/zero", p, ec);
    return !ec;
}

void ustaw_zmienna(const char* nazwa, const char* wartosc) {
    ::setenv(nazwa, wartosc, 1);
}

}  // namespace wsparcie

#include <iconv.h>

namespace wsparcie {

bool cp1250_systemu(unsigned char bajt, std::string& utf8, bool& przypisany) {
    iconv_t cd = ::iconv_open("UTF-8", "CP1250");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    char in = static_cast<char>(bajt);
    char out[8] = {};
    char* inp = &in;
    char* outp = out;
    std::size_t in_left = 1;
    std::size_t out_left = sizeof out;
    przypisany = ::iconv(cd, &inp, &in_left, &outp, &out_left) != std::size_t(-1);
    utf8.assign(out, outp);
    ::iconv_close(cd);
    return true;
}

}  // namespace wsparcie
