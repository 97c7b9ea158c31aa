// What the benchmarks measure with: milliseconds of a steady clock's span, a percentile of a
// sample, and the CPU time this process has used.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "support/gra.h"

namespace pomiary {

// The party benchmarks' game: the keyboard host with the automatic jingle, silent, and a base
// large enough for every round.
inline wsparcie::Ustawienia prowadzacy() {
    wsparcie::Ustawienia u;
    u.klawiatura = true;
    u.tudum = true;
    u.dzwiek = false;
    u.ile.fill(100);
    return u;
}

using Zegar = std::chrono::steady_clock;

inline double ms(Zegar::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The value below which the share `p` (0..1) of the sample lies; 1 gives the largest.
inline double percentyl(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<std::size_t>(p * v.size()))];
}

// User and system time of every thread of this process, in seconds.
inline double cpu_procesu_s() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

}  // namespace pomiary
