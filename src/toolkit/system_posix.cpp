// The system services on Linux and other POSIX systems.
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/random.h>
#include <sys/stat.h>

#include <cerrno>
#include <stdexcept>

#include "toolkit/system.h"

namespace tk {

// getrandom may give fewer bytes than asked, so each call continues at offset have: 256 of 512
// leaves 256 for the next. An empty span returns without a call.
void random_bytes(std::span<std::uint8_t> bytes) {
    std::size_t have = 0;
    while (have < bytes.size()) {
        const ssize_t n = getrandom(bytes.data() + have, bytes.size() - have, 0);
        if (n < 0) {
            // A signal came before any byte was written; the same call is made again.
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("brak źródła liczb losowych");
        }
        have += static_cast<std::size_t>(n);
    }
}

std::string lan_address() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return "127.0.0.1";
    }
    std::string address = "127.0.0.1";
    for (const ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
        // ifa_addr is null for an interface without an address, so that test must come before the
        // family is read.
        if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET ||
            (i->ifa_flags & IFF_UP) == 0 || (i->ifa_flags & IFF_LOOPBACK) != 0) {
            continue;
        }
        char buf[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, buf, sizeof buf) != nullptr) {
            address = buf;
            // Leaves by break, not return, so that the list is freed below.
            break;
        }
    }
    freeifaddrs(list);
    return address;
}

std::string firewall_hint() {
    return {};
}

// Mask 077 clears the group and other bits: a file asked for with 0666 gets 0600. The mask belongs
// to the whole process, so nested objects must end in reverse order.
OwnerOnlyFiles::OwnerOnlyFiles() : saved_(::umask(077)) {}
OwnerOnlyFiles::~OwnerOnlyFiles() {
    ::umask(static_cast<mode_t>(saved_));
}

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

// POSIX streams have no text mode to switch off.
void binary_standard_streams() {}

}  // namespace tk
