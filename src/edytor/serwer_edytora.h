// The small web server that carries the editor: on 127.0.0.1 only, at a free port, one thread
// that serves one request at a time, bodies limited in size before they are read.
#pragma once

#include <memory>
#include <string>

#include "edytor/edytor.h"

struct MHD_Daemon;

namespace edytor {

class SerwerEdytora {
  public:
    explicit SerwerEdytora(Edytor& edytor);
    ~SerwerEdytora();
    SerwerEdytora(const SerwerEdytora&) = delete;
    SerwerEdytora& operator=(const SerwerEdytora&) = delete;

    // Starts listening; false with the reason in Polish when it cannot.
    bool uruchom(std::string& blad);
    int port() const { return port_; }
    // The page's address, token included.
    std::string adres() const;

  private:
    struct Zatrzymaj {
        void operator()(MHD_Daemon* d) const;
    };
    Edytor& edytor_;
    std::unique_ptr<MHD_Daemon, Zatrzymaj> daemon_;
    int port_ = 0;
};

}  // namespace edytor
