// The web server that carries the editor: the shared one, on 127.0.0.1 only, at a free port,
// with bodies as large as a whole set and a pace fit for checks made as the author types.
#pragma once

#include <memory>
#include <string>

#include "edytor/edytor.h"

namespace web {
class Server;
}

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
    Edytor& edytor_;
    std::unique_ptr<web::Server> serwer_;
    int port_ = 0;
};

}  // namespace edytor
