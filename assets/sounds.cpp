// The built-in sounds: synthesized with additive voices, envelopes, filtered noise and a
// small reverb, normalised to about -1 dBFS and stored as mono IMA ADPCM WAVE at 22 050 Hz.
// The three background tracks are rendered on a circular buffer, so their end runs on into
// their start without a step.
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <stdexcept>
#include <string>

#include <ebur128.h>

#include "common.h"

namespace gen {

namespace {

// Builds the game's sound cues in code, one job per cue. A composition function schedules notes,
// drums and noise in seconds and MIDI numbers, and the instrument functions add their samples into
// the track's one float buffer. The track then goes through finish, which folds or cuts it, adds
// reverb, brings it to the common loudness and encodes it; the near-silent cue goes straight to
// the encoder. Random values come from the track's own generator, so a cue repeats for the same
// seed, but the order of calls that draw from it is part of the sound. Jobs share no mutable state
// here.
constexpr int R = 22050;
constexpr double kTwoPi = 2 * M_PI;

// Equal temperament: 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz. Fractions of a
// semitone work too.
double midi(double m) {
    return 440.0 * std::pow(2.0, (m - 69) / 12);
}

// A sound being built: n samples that will be kept, plus room for tails that either are cut
// (one-shot sounds) or wrap round to the start (loops).
struct Track {
    // The kept length is what adpcm_sample_count makes of the rounded sample count, so it need not
    // equal the requested time exactly. It must stay declared before s, whose initializer reads
    // it.
    std::size_t n;
    bool loop;
    // Holds n samples plus six seconds of tail room. Whatever rings on beyond that is dropped by
    // add.
    std::vector<float> s;
    Rng rng;

    Track(double seconds, bool looped, std::uint64_t seed)
        : n(adpcm_sample_count(static_cast<std::size_t>(std::lround(seconds * R)))),
          loop(looped),
          s(n + static_cast<std::size_t>(6 * R), 0.0f),
          rng(seed) {}

    // Taken from n and not from the requested time, so that tension_loop can divide the real
    // buffer length into beats.
    double seconds() const { return static_cast<double>(n) / R; }

    // Mixes by addition and ignores positions outside the buffer, so instruments need not clip
    // their own tails or starts. There is no limit on the sum here; the level is set in wyrownaj.
    void add(std::ptrdiff_t i, double v) {
        if (i >= 0 && static_cast<std::size_t>(i) < s.size()) {
            s[static_cast<std::size_t>(i)] += static_cast<float>(v);
        }
    }
    // Advances the same generator that note uses for its phases and timpani_roll for its stroke
    // levels, so one extra draw changes the random values that follow in the cue.
    double noise() { return rng.uni() * 2 - 1; }
};

// Seconds to the nearest sample, used both for positions and for lengths: 0.5 s is 11025.
std::ptrdiff_t at(double t) {
    return static_cast<std::ptrdiff_t>(std::lround(t * R));
}

// Attack, decay to a sustain level, hold to the note's end, then release.
struct Env {
    // a, d and r are seconds and s is a level from 0 to 1. Voices fill the four in this order with
    // braces, so reordering them would change each instrument.
    double a = 0.01, d = 0.1, s = 0.7, r = 0.2;
    double operator()(double t, double dur) const {
        double v;
        if (t < a) {
            v = t / a;
        } else if (t < a + d) {
            // Falls in a straight line from 1 to s. With the defaults, t = 0.06 is halfway through
            // the decay and gives 1 - 0.3 * 0.5 = 0.85. A zero a or d skips its branch, so neither
            // divides by zero.
            v = 1 - (1 - s) * (t - a) / d;
        } else {
            v = s;
        }
        // The release multiplies the curve above instead of replacing it, so a note that ends
        // during its attack or decay fades without a jump.
        if (t > dur) {
            v *= std::exp(-(t - dur) / r);
        }
        return v;
    }
    // After five release constants about 0.7% of the level is left, so stopping there is not heard
    // as a cut.
    double length(double dur) const { return dur + 5 * r; }
};

// Additive voice: partial k has amplitude amps[k-1]; brighter partials may start later
// (brass) or die sooner (plucks).
struct Voice {
    std::vector<double> amps;
    Env env;
    // Partial k reaches its full level after bloom * (k - 1) seconds: with 0.012 the twelfth takes
    // 0.132 s, and the fundamental is there at once.
    double bloom = 0;    // seconds per partial for the high partials to come in
    // Partial k is scaled by exp(-damp * t * (k - 1)), which leaves the fundamental alone and
    // dulls the tone as it rings.
    double damp = 0;     // extra decay per second per partial number
    double vibrato = 0;  // depth in semitones
    // At 440 Hz a value of 0.004 puts the second copy at 441.76 Hz, so the two beat about 1.8
    // times a second.
    double detune = 0;   // second copy detuned by this ratio (chorus); 0 none
};

// A sine oscillator kept as a rotating unit vector: no sine call per sample.
struct Phasor {
    // c and s are the cosine and sine of the current phase. step keeps c * c + s * s at about 1,
    // which the recurrence in note relies on.
    double c = 1, s = 0;
    explicit Phasor(double phase = 0) : c(std::cos(phase)), s(std::sin(phase)) {}
    void step(double x) {  // rotate by the angle x (small), by its Taylor series
        const double x2 = x * x;
        const double cs = 1 - x2 / 2 + x2 * x2 / 24;
        const double sn = x * (1 - x2 / 6 + x2 * x2 / 120);
        const double nc = c * cs - s * sn;
        s = s * cs + c * sn;
        c = nc;
        // One Newton step towards 1 / length brings the vector back to unit length: a squared
        // length of 1.002 gives k = 0.999. Without it the series' small errors would add up and
        // long notes would swell or fade.
        const double k = 1.5 - 0.5 * (c * c + s * s);
        c *= k;
        s *= k;
    }
};

// Renders one note into the track, running past dur by the release. Pitch and partial levels are
// set per block, the envelope is interpolated per sample, and the partials come from a single
// phasor. A glide_to of 0 keeps the pitch fixed.
void note(Track& tr, const Voice& v, double t0, double dur, double freq, double amp,
          double glide_to = 0) {
    const double len = v.env.length(dur);
    const std::ptrdiff_t i0 = at(t0), count = at(len);
    const int copies = v.detune > 0 ? 2 : 1;
    // The logarithm of the pitch ratio makes the glide even in semitones. It arrives at glide_to
    // when t reaches dur and stays there through the release.
    const double glide = glide_to > 0 ? std::log(glide_to / freq) : 0;
    constexpr int B = 16;  // envelope and pitch are worked out once per block of samples
    for (int c = 0; c < copies; ++c) {
        const double f0 = freq * (c == 0 ? 1 : 1 + v.detune);
        // Two copies are taken down to 0.6 each, so they reach at most 1.2 times a single voice
        // when their phases meet.
        const double ca = copies == 2 ? 0.6 : 1.0;
        // partials above the top of the band are left out
        const std::size_t parts =
            std::min(v.amps.size(), static_cast<std::size_t>(std::max(1.0, 9500 / (f0 * 1.3))));
        // A random starting phase keeps the notes of a chord and the two detuned copies from
        // lining up their peaks.
        Phasor ph(tr.rng.uni() * kTwoPi);
        // Indexed by partial number from 1, hence the extra slot. The limit above gives 9500 /
        // 572, so 16 partials, at 440 Hz; the factor 1.3 leaves room for upward glides and
        // vibrato, and the floor of 1 keeps the fundamental of very high notes.
        std::vector<double> g(parts + 1, 0.0);
        // The first block ramps up from zero, so the random phase does not cause a click at the
        // note's start.
        double e_start = 0;
        for (std::ptrdiff_t b0 = 0; b0 < count; b0 += B) {
            const double t = static_cast<double>(b0) / R;
            const double te = static_cast<double>(b0 + B) / R;
            double f = f0;
            if (glide != 0) {
                // The lower bound on dur avoids dividing by zero for notes of no length.
                f *= std::exp(glide * std::min(1.0, t / std::max(dur, 0.01)));
            }
            if (v.vibrato > 0) {
                // A 5.2 Hz vibrato that deepens over the first 0.4 s. M_LN2 / 12 turns semitones
                // into the exponent, so a depth of 1 swings the pitch by a factor of 2^(1/12)
                // either way.
                f *= std::exp(v.vibrato * std::sin(kTwoPi * 5.2 * t) * std::min(1.0, t / 0.4) *
                              (M_LN2 / 12));
            }
            const double dx = kTwoPi * f / R;
            // Worked out for the block's end, then used as the next block's start. The straight
            // line between them hides the 16-sample steps, about 0.7 ms, that would otherwise
            // buzz.
            const double e_end = v.env(te, dur) * amp * ca;
            const double dk = v.damp > 0 ? std::exp(-v.damp * t) : 1.0;
            double dmul = 1.0;
            for (std::size_t k = 1; k <= parts; ++k) {
                g[k] = v.amps[k - 1] * dmul;
                // The fundamental is left out because k - 1 would be zero in the divisor.
                if (v.bloom > 0 && k > 1) {
                    g[k] *= std::min(1.0, t / (v.bloom * static_cast<double>(k - 1)));
                }
                // One multiplication per partial replaces an exponential: dmul is dk to the power
                // k - 1 when partial k reads it.
                dmul *= dk;
            }
            const std::ptrdiff_t end = std::min<std::ptrdiff_t>(count, b0 + B);
            for (std::ptrdiff_t i = b0; i < end; ++i) {
                // The phase carries on from sample to sample while dx changes between blocks, so
                // glides and vibrato bend the pitch without breaks in the wave.
                ph.step(dx);
                const double e = e_start + (e_end - e_start) * static_cast<double>(i - b0) / B;
                // sin(k x) by the recurrence sin(kx) = 2 cos(x) sin((k-1)x) - sin((k-2)x)
                double prev = 0, cur = ph.s, sum = 0;
                // prev starts as sin(0) and cur as sin(x), so the first pass yields 2 cos(x)
                // sin(x), which is sin(2x). The whole stack needs only this one sine and cosine
                // per sample.
                const double c2 = 2 * ph.c;
                for (std::size_t k = 1; k <= parts; ++k) {
                    sum += g[k] * cur;
                    const double next = c2 * cur - prev;
                    prev = cur;
                    cur = next;
                }
                tr.add(i0 + i, e * sum);
            }
            e_start = e_end;
        }
    }
}

// Partial levels 1 / k^power: series(3, 1) is 1, 0.5, 0.333. A larger power makes a duller tone.
std::vector<double> series(int count, double power) {
    std::vector<double> a;
    for (int k = 1; k <= count; ++k) {
        a.push_back(1.0 / std::pow(k, power));
    }
    return a;
}

Voice brass() {
    Voice v;
    v.amps = series(12, 1.05);
    v.env = {0.04, 0.2, 0.75, 0.25};
    // The upper partials come in one after another, which gives the attack its brassy opening.
    v.bloom = 0.012;
    v.vibrato = 0.08;
    return v;
}
Voice strings() {
    Voice v;
    v.amps = series(9, 1.2);
    // The attack takes 0.35 s, so shorter notes start their release before they reach full level.
    // resign_sound swaps in a quicker envelope for its short chords.
    v.env = {0.35, 0.3, 0.8, 0.6};
    v.vibrato = 0.06;
    v.detune = 0.004;
    return v;
}
Voice pad() {
    Voice v;
    v.amps = {1, 0.45, 0.25, 0.12, 0.06};
    v.env = {0.8, 0.5, 0.85, 1.2};
    v.detune = 0.003;
    return v;
}
Voice pluck() {
    Voice v;
    v.amps = series(8, 1.3);
    // With no sustain the note is silent after a + d, about 0.25 s, however long dur is. A shorter
    // dur, such as the 0.05 s in tension_loop, makes it die sooner.
    v.env = {0.003, 0.25, 0.0, 0.1};
    v.damp = 4;
    return v;
}
Voice bass() {
    Voice v;
    v.amps = {1, 0.35, 0.15, 0.05};
    v.env = {0.005, 0.2, 0.5, 0.1};
    return v;
}

// Each note gets the full amp, so a chord grows louder with the number of its notes.
void chord(Track& tr, const Voice& v, double t0, double dur, std::initializer_list<double> notes,
           double amp) {
    for (double m : notes) {
        note(tr, v, t0, dur, midi(m), amp);
    }
}

// Bell: inharmonic partials with their own decays.
void bell(Track& tr, double t0, double freq, double amp, double decay = 1.0) {
    // The ratios, levels and decay times below are parallel tables, one entry per partial. Ratios
    // that are not whole numbers give the metallic colour.
    const double ratios[] = {1, 2.0, 2.76, 4.07, 5.4, 6.8};
    const double amps[] = {1, 0.55, 0.45, 0.25, 0.18, 0.1};
    const double decs[] = {1.0, 0.7, 0.55, 0.35, 0.25, 0.18};
    for (int k = 0; k < 6; ++k) {
        const double f = freq * ratios[k];
        // Partials this near to half the sample rate, 11025 Hz, are skipped. For midi(91), about
        // 1568 Hz, the 6.8 partial would be at 10662 Hz and is left out.
        if (f > 10000) {
            continue;
        }
        const double d = decs[k] * decay;
        // Each partial runs for six of its own time constants, when 0.25% is left, so the short
        // ones cost less work.
        const std::ptrdiff_t i0 = at(t0), count = at(d * 6);
        const double fall = std::exp(-1.0 / (d * R));
        const double x = kTwoPi * f / R;
        // The frequency is fixed, so an exact rotation computed once serves for the whole partial
        // and no series is needed.
        const double cs = std::cos(x), sn = std::sin(x);
        double c = 1, s = 0, e = amp * amps[k];
        for (std::ptrdiff_t i = 0; i < count; ++i) {
            // A 2 ms ramp softens the strike.
            const double att = i < 44 ? static_cast<double>(i) / 44 : 1.0;
            tr.add(i0 + i, e * att * s);
            const double nc = c * cs - s * sn;
            s = s * cs + c * sn;
            c = nc;
            e *= fall;
        }
    }
}

// Timpani: a low membrane with a few partials, a falling pitch and a soft thud.
void timpani(Track& tr, double t0, double freq, double amp, double decay = 0.9) {
    const double ratios[] = {1, 1.5, 1.99, 2.44};
    const double amps[] = {1, 0.5, 0.3, 0.15};
    const std::ptrdiff_t i0 = at(t0), count = at(decay * 5);
    for (int k = 0; k < 4; ++k) {
        Phasor ph;
        // Higher partials die faster: the fourth falls at 2.8 times the rate of the first.
        const double fall = std::exp(-(1 + k * 0.6) / (decay * R));
        const double bend = std::exp(-1.0 / (0.03 * R));
        // b is the pitch excess. The drum starts 15% sharp and settles with a time constant of 30
        // ms, which bend applies per sample.
        double e = amp * amps[k], b = 0.15;
        for (std::ptrdiff_t i = 0; i < count; ++i) {
            ph.step(kTwoPi * freq * ratios[k] * (1 + b) / R);
            const double att = i < 66 ? static_cast<double>(i) / 66 : 1.0;
            tr.add(i0 + i, e * att * ph.s);
            e *= fall;
            b *= bend;
        }
    }
    // The thud is noise through a one-pole low-pass, cut off somewhere above 500 Hz. It lasts 80
    // ms and decays with a constant of 20 ms.
    double lp = 0;
    for (std::ptrdiff_t i = 0; i < at(0.08); ++i) {
        const double t = static_cast<double>(i) / R;
        lp += 0.15 * (tr.noise() - lp);
        tr.add(i0 + i, amp * 0.6 * lp * std::exp(-t / 0.02));
    }
}

// Strokes come 55 ms apart, with levels moving from a0 towards a1 and varied at random so the roll
// sounds played. A roll of 2.6 s has 48 strokes. Each rings for up to 2 s, so the sound carries on
// after dur.
void timpani_roll(Track& tr, double t0, double dur, double freq, double a0, double a1) {
    for (double t = 0; t < dur; t += 0.055) {
        const double k = t / dur;
        timpani(tr, t0 + t, freq, (a0 + (a1 - a0) * k) * tr.rng.range(0.8, 1.0), 0.4);
    }
}

// State-variable filter on noise: band-pass (or low/high-pass) noise with a moving centre.
struct Svf {
    // The filter's memory from one sample to the next. Each independent sound needs its own Svf,
    // or one would ring into the other.
    double low = 0, band = 0;
    double process(double x, double f, double q, int mode) {
        // The centre is held at R / 6, 3675 Hz, where F is 1, because this kind of filter becomes
        // unstable as F grows. Higher requests act as 3675 Hz.
        const double F = 2 * std::sin(M_PI * std::min(f, R / 6.0) / R);
        low += F * band;
        // q is damping, so a smaller value gives a narrower, more ringing band. The order matters:
        // low uses the previous band, high uses the new low, and band then takes in the new high.
        const double high = x - low - q * band;
        band += F * high;
        return mode == 0 ? low : mode == 1 ? band : high;
    }
};

// Noise swell or whoosh: band-passed noise whose centre moves from f0 to f1, with a
// rise-and-fall envelope peaking at `peak` (0..1 of the length).
void whoosh(Track& tr, double t0, double dur, double f0, double f1, double amp, double peak = 0.7) {
    Svf f;
    const std::ptrdiff_t i0 = at(t0), count = at(dur);
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const double k = static_cast<double>(i) / static_cast<double>(count);
        // Both halves equal 1 at the peak, so they join without a step. With peak 0.7, k = 0.35
        // gives 0.25 on the way up and k = 0.85 gives about 0.35 on the way down.
        const double e = k < peak ? std::pow(k / peak, 2) : std::pow((1 - k) / (1 - peak), 1.5);
        // The centre moves evenly in octaves, so both ends must be above zero. From 300 to 3000 Hz
        // it passes about 949 Hz halfway.
        const double fc = f0 * std::pow(f1 / f0, k);
        tr.add(i0 + i, amp * e * f.process(tr.noise(), fc, 0.5, 1));
    }
}

void cymbal(Track& tr, double t0, double amp, double decay = 1.6) {
    Svf f;
    const std::ptrdiff_t i0 = at(t0), count = at(decay * 4);
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / R;
        // Rises within 4 ms, then decays; the loop ends after four time constants, at about 2% of
        // the level.
        const double e = std::exp(-t / decay) * std::min(1.0, t / 0.004);
        tr.add(i0 + i, 0.35 * amp * e * f.process(tr.noise(), 5000, 0.7, 2));
    }
}

void hat(Track& tr, double t0, double amp, double decay = 0.035) {
    Svf f;
    const std::ptrdiff_t i0 = at(t0), count = at(decay * 6);
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / R;
        // There is no attack ramp, so the tick starts sharply at full level.
        tr.add(i0 + i, amp * std::exp(-t / decay) * f.process(tr.noise(), 6000, 0.6, 2));
    }
}

// A heartbeat-like low thump.
void thump(Track& tr, double t0, double amp, double freq = 52) {
    const std::ptrdiff_t i0 = at(t0), count = at(0.5);
    double ph = 0;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / R;
        // The pitch starts at 1.8 times freq and drops within a few hundredths of a second, from
        // about 94 to 52 Hz by default. Summing the phase keeps the wave continuous while the
        // pitch falls.
        ph += kTwoPi * freq * (1 + 0.8 * std::exp(-t / 0.025)) / R;
        tr.add(i0 + i, amp * std::exp(-t / 0.11) * std::min(1.0, t / 0.002) * std::sin(ph));
    }
}

// Applause and cheering of a studio audience.
void crowd(Track& tr, double t0, double dur, double amp, double fade_in = 0.3,
           double fade_out = 1.5) {
    // The two fades multiply, so they may overlap in a short crowd. With dur 5.4 and fade_out 2.2,
    // t = 4.3 is halfway down and gives 0.5.
    auto env = [&](double t) {
        double e = std::min(1.0, t / fade_in);
        if (t > dur - fade_out) {
            e *= std::max(0.0, (dur - t) / fade_out);
        }
        return e;
    };
    // claps
    const int claps = static_cast<int>(dur * 260);
    // Claps are scattered evenly over the time at 260 a second, 1404 in 5.4 s. The envelope makes
    // them quieter at the ends, not fewer.
    for (int c = 0; c < claps; ++c) {
        const double t = tr.rng.uni() * dur;
        const double e = env(t);
        if (e <= 0) {
            continue;
        }
        // A fresh filter for each clap gives it its own tone and lets nothing ring over from the
        // clap before.
        Svf f;
        const double fc = tr.rng.range(900, 2600);
        const double a = amp * e * tr.rng.range(0.3, 1.0);
        const std::ptrdiff_t i0 = at(t0 + t);
        for (std::ptrdiff_t i = 0; i < at(0.03); ++i) {
            const double tt = static_cast<double>(i) / R;
            tr.add(i0 + i, a * std::exp(-tt / 0.006) * f.process(tr.noise(), fc, 0.8, 1));
        }
    }
    // cheering: bands of noise that swell and fall, and a few voices gliding
    Svf b1, b2;
    const std::ptrdiff_t i0 = at(t0), count = at(dur);
    double m = 0;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / R;
        // Heavily smoothed noise that wanders slowly and nudges the centre of the lower band.
        m += 0.0005 * (tr.noise() - m);
        // Two slow sines of unrelated rates move the level between 0.2 and 1, so the swelling has
        // no obvious beat.
        const double mod = 0.6 + 0.4 * std::sin(kTwoPi * 0.7 * t) * std::sin(kTwoPi * 0.23 * t + 1);
        const double x = tr.noise();
        const double v = b1.process(x, 700 + 300 * m, 0.6, 1) + 0.5 * b2.process(x, 1800, 0.8, 1);
        tr.add(i0 + i, amp * 0.55 * env(t) * mod * v);
    }
    for (int w = 0; w < static_cast<int>(dur * 1.5); ++w) {
        // Shouts start early enough, 1.2 s before the end, for their longest note of 0.9 s to
        // finish inside dur. The floor keeps the range positive for short crowds.
        const double ts = tr.rng.uni() * std::max(0.1, dur - 1.2);
        const double f = tr.rng.range(420, 800);
        Voice v;
        v.amps = {1, 0.5, 0.3, 0.15};
        v.env = {0.15, 0.3, 0.6, 0.3};
        v.vibrato = 0.5;
        note(tr, v, t0 + ts, tr.rng.range(0.4, 0.9), f, amp * 0.06 * env(ts),
             f * tr.rng.range(0.8, 1.2));
    }
}

// The murmur of an audience thinking: soft, low, formant-like noise with a speech rhythm.
void murmur(Track& tr, double t0, double dur, double amp) {
    Svf f1, f2;
    const std::ptrdiff_t i0 = at(t0), count = at(dur);
    double syl = 0, target = 0;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / R;
        // A new random target comes every 2450 samples, nine times a second, roughly the pace of
        // syllables.
        if (i % (R / 9) == 0) {
            target = tr.rng.uni();
        }
        // Glides to the target with a constant of about 23 ms, so the changes do not click.
        syl += 0.002 * (target - syl);
        const double e = std::min(1.0, t / 0.6) * std::min(1.0, (dur - t) / 0.6);
        const double x = tr.noise();
        // syl moves the lower band from 450 towards 600 Hz and also raises the level, so louder
        // syllables sound more open.
        const double v = f1.process(x, 450 + 150 * syl, 0.5, 1) + 0.4 * f2.process(x, 1400, 0.6, 1);
        tr.add(i0 + i, amp * e * (0.5 + 0.5 * syl) * v);
    }
}

// Schroeder reverb, mixed into the track. For a loop the reverb runs over two turns and the
// second is kept, so its tail wraps round as well.
void reverb(std::vector<float>& x, double wet, double size = 1.0, bool loop = false) {
    // The delays, about 25 to 35 ms, are prime numbers of samples, so their echoes rarely fall
    // together. size stretches these combs only and must leave each at least one sample long.
    const int comb_len[] = {557, 593, 641, 677, 719, 761};
    const int ap_len[] = {278, 220, 112};
    const std::size_t n = x.size();
    const std::size_t turns = loop ? 2 : 1;
    std::vector<float> out(n, 0.0f);
    std::vector<std::vector<float>> comb(6), ap(3);
    std::array<std::size_t, 6> ci{};
    std::array<std::size_t, 3> ai{};
    std::array<double, 6> lp{};
    for (int c = 0; c < 6; ++c) {
        comb[c].assign(static_cast<std::size_t>(comb_len[c] * size), 0.0f);
    }
    for (int a = 0; a < 3; ++a) {
        ap[a].assign(static_cast<std::size_t>(ap_len[a]), 0.0f);
    }
    const double fb = 0.78, damp = 0.35;
    for (std::size_t turn = 0; turn < turns; ++turn) {
        for (std::size_t i = 0; i < n; ++i) {
            // Takes the input down before six combs are added together.
            const double in = x[i] * 0.2;
            double sum = 0;
            for (int c = 0; c < 6; ++c) {
                float& cell = comb[c][ci[c]];
                const double y = cell;
                // A low-pass inside the feedback loop makes high tones die sooner than low ones.
                // With 0.78 fed back on each pass, low tones take roughly 0.7 to 1 s to fall by 60
                // dB.
                lp[c] = y * (1 - damp) + lp[c] * damp;
                cell = static_cast<float>(in + lp[c] * fb);
                ci[c] = (ci[c] + 1) % comb[c].size();
                sum += y;
            }
            for (int a = 0; a < 3; ++a) {
                float& cell = ap[a][ai[a]];
                const double b = cell;
                // The cell must take its new value before sum is overwritten with this stage's
                // output.
                cell = static_cast<float>(sum + b * 0.5);
                sum = b - sum * 0.5;
                ai[a] = (ai[a] + 1) % ap[a].size();
            }
            // In a loop the first turn only fills the delay lines. The second starts with the
            // end's echoes still in them, and its output is the one kept.
            if (turn + 1 == turns) {
                out[i] = static_cast<float>(sum);
            }
        }
    }
    // Mixing waits until here so that both turns read the dry sound. With wet 0.35 the dry part is
    // scaled to 0.825.
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = static_cast<float>(x[i] * (1 - wet * 0.5) + out[i] * wet);
    }
}

// Every cue is brought to one loudness (EBU R128 integrated), so that no moment of the game is
// louder or quieter than the others, with its true peak kept below -1 dBTP.
constexpr double kGlosnosc = -18.0;  // LUFS
// The final check allows this much; the adjusting loop in wyrownaj aims for a quarter of it.
constexpr double kTolerancja = 1.0;  // LU
constexpr double kSzczyt = -1.0;     // dBTP

// Both values start at minus infinity, which stands for silence and makes wyrownaj reject the cue.
struct Pomiar {
    double lufs = -HUGE_VAL;
    double szczyt_db = -HUGE_VAL;
};

Pomiar zmierz(const std::vector<float>& x, bool loop) {
    ebur128_state* st = ebur128_init(1, R, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
    if (st == nullptr) {
        throw std::runtime_error("libebur128: no state");
    }
    // A loop is heard over and over: measured twice round, its join counts like the rest.
    for (int k = 0; k < (loop ? 2 : 1); ++k) {
        ebur128_add_frames_float(st, x.data(), x.size());
    }
    // A cue shorter than the measure's 400 ms window is measured in one window of silence.
    if (x.size() < static_cast<std::size_t>(R) / 2) {
        // Fills the cue up to half a second, 11025 samples, which is enough for one whole 400 ms
        // window.
        const std::vector<float> cisza(R / 2 - x.size(), 0.0f);
        ebur128_add_frames_float(st, cisza.data(), cisza.size());
    }
    Pomiar p;
    double tp = 0;
    ebur128_loudness_global(st, &p.lufs);
    ebur128_true_peak(st, 0, &tp);
    ebur128_destroy(&st);
    // The library reports the peak as a linear amplitude, so 1.0 is 0 dB. Zero is handled apart to
    // keep it out of the logarithm.
    p.szczyt_db = tp > 0 ? 20 * std::log10(tp) : -HUGE_VAL;
    return p;
}

// Holds every sample below `prog` with a gain that falls ahead of a peak (5 ms) and comes back
// slowly (80 ms), so that loud moments are tamed without clicks.
void ogranicz(std::vector<float>& x, double prog) {
    const std::size_t n = x.size();
    // 110 samples, the 5 ms of look-ahead.
    const std::size_t przed = R / 200;
    std::vector<double> wymagane(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double a = std::abs(x[i]);
        // The gain that would bring this sample exactly to prog: a sample of 1.0 with prog 0.8
        // needs 0.8. Quieter samples need none.
        wymagane[i] = a > prog ? prog / a : 1.0;
    }
    // The smallest gain needed within the look-ahead on either side of each sample.
    std::vector<double> g(n, 1.0);
    // Indices whose needed gains rise from front to back, so the front is the smallest in the
    // window. Each index enters and leaves at most once, which keeps the search linear.
    std::deque<std::size_t> okno;
    // Runs przed steps past the end so that the last samples get a gain too.
    for (std::size_t j = 0; j < n + przed; ++j) {
        if (j < n) {
            // An older entry that needs no smaller gain than the new one leaves the window first,
            // so it cannot be the minimum again.
            while (!okno.empty() && wymagane[okno.back()] >= wymagane[j]) {
                okno.pop_back();
            }
            okno.push_back(j);
        }
        if (j >= przed) {
            const std::size_t i = j - przed;
            // Drops indices more than przed samples before i. The window is then i - 110 to i +
            // 110, cut at the ends of the sound.
            while (!okno.empty() && okno.front() + 2 * przed < j) {
                okno.pop_front();
            }
            g[i] = wymagane[okno.front()];
        }
    }
    const double powrot = 1.0 - std::exp(-1.0 / (0.08 * R));
    double s = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        // Drops to g[i] at once, which happens 110 samples before the peak, and otherwise recovers
        // by a small share of the distance to 1. As s stays at or below g[i], and g[i] covers
        // sample i itself, the result cannot exceed prog beyond rounding.
        s = std::min(g[i], s + (1.0 - s) * powrot);
        x[i] = static_cast<float>(x[i] * s);
    }
}

// Brings the cue to the loudness and under the true peak; the build stops when a cue cannot be.
void wyrownaj(const std::string& name, std::vector<float>& x, bool loop) {
    // Starts 1 dB under the true-peak ceiling, at about 0.794, since the wave between samples can
    // rise above the samples themselves.
    double prog = std::pow(10.0, (kSzczyt - 1.0) / 20);
    Pomiar p = zmierz(x, loop);
    // Limiting takes away some loudness, so gain, limiter and measurement repeat, each round
    // making up what the last one lost.
    for (int krok = 0; krok < 8; ++krok) {
        // A silent cue has no finite loudness to correct. It leaves the loop and is rejected by
        // the check below.
        if (!std::isfinite(p.lufs)) {
            break;
        }
        // A cue measured at -24 LUFS needs 6 dB more and is multiplied by about 2.
        const float g = static_cast<float>(std::pow(10.0, (kGlosnosc - p.lufs) / 20));
        for (float& v : x) {
            v *= g;
        }
        ogranicz(x, prog);
        p = zmierz(x, loop);
        // Stricter than the final check: within 0.25 LU and under -1.3 dBTP. A cue that misses
        // this in eight rounds can still pass on the wider limits.
        if (std::abs(p.lufs - kGlosnosc) <= kTolerancja / 4 && p.szczyt_db < kSzczyt - 0.3) {
            return;
        }
        if (p.szczyt_db >= kSzczyt - 0.3) {
            prog *= 0.94;  // peaks between the samples: hold the samples lower
        }
    }
    // Written as negated comparisons so that a measurement that is not a number fails as well.
    if (!(std::abs(p.lufs - kGlosnosc) <= kTolerancja) || !(p.szczyt_db < kSzczyt)) {
        throw std::runtime_error(name + ": loudness " + std::to_string(p.lufs) +
                                 " LUFS, true peak " + std::to_string(p.szczyt_db) +
                                 " dBTP; every cue must be within " + std::to_string(kTolerancja) +
                                 " LU of " + std::to_string(kGlosnosc) + " LUFS and below " +
                                 std::to_string(kSzczyt) + " dBTP");
    }
}

// Finishes a track: wraps (loop) or cuts with a short fade (one-shot), adds reverb, brings it
// to the cues' common loudness and encodes it.
Asset finish(const std::string& name, Track& tr, double wet) {
    std::vector<float> out(tr.n, 0.0f);
    if (tr.loop) {
        // The remainder folds the tail room onto the loop's start, so a note ringing past the end
        // is heard there when the loop comes round.
        for (std::size_t i = 0; i < tr.s.size(); ++i) {
            out[i % tr.n] += tr.s[i];
        }
        reverb(out, wet, 1.0, true);
    } else {
        // the reverb's tail is let into the kept part only
        std::vector<float> all = tr.s;
        // Reverb runs before the cut, so the cut's fade also shapes the echoes.
        reverb(all, wet);
        std::copy(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(tr.n), out.begin());
        // At most 882 samples, 40 ms, or a quarter of a very short cue. The last sample becomes
        // exactly zero.
        const std::size_t fade = std::min<std::size_t>(tr.n / 4, R / 25);
        for (std::size_t i = 0; i < fade; ++i) {
            out[tr.n - 1 - i] *= static_cast<float>(static_cast<double>(i) / fade);
        }
        // A fade-in of up to 55 samples, 2.5 ms, removes a click from cues that start at full
        // level. Loops get neither fade, as it would leave a dip at the join.
        const std::size_t fin = std::min<std::size_t>(tr.n / 8, R / 400);
        for (std::size_t i = 0; i < fin; ++i) {
            out[i] *= static_cast<float>(static_cast<double>(i) / fin);
        }
    }
    // Levelling comes after reverb and fades because both change the loudness that is measured.
    wyrownaj(name, out, tr.loop);
    Asset a;
    a.name = name;
    a.kind = Kind::Wave;
    a.bytes = encode_wav_adpcm(out, R);
    return a;
}

// ---------------------------------------------------------------- the background loops

struct LoopStyle {
    // Sets the tempo too, as the loop is always 32 beats: 13.8 s gives about 139 beats a minute
    // and 16 s gives 120.
    double seconds;
    double root;                               // MIDI note of the key
    // The order inside a chord matters: tension_loop gives the first entry to the bass and the
    // last to the high strings.
    std::array<std::array<int, 4>, 4> chords;  // two bars each, in semitones above the root
    int steps_per_beat;                        // ostinato speed
    double thump_amp, tick_amp;
    std::uint64_t seed;
};

// Writes eight bars over four chords, adding pads, strings, bass, thumps, ticks and plucks. Notes
// may ring past the end, since finish folds them back to the start.
void tension_loop(Track& tr, const LoopStyle& st) {
    const double beat = tr.seconds() / 32;  // eight bars of four beats fill the loop exactly
    const Voice pd = pad(), pl = pluck(), bs = bass(), str = strings();
    for (int bar = 0; bar < 8; ++bar) {
        const auto& ch = st.chords[static_cast<std::size_t>(bar / 2)];
        const double tb = bar * 4 * beat;
        // Goes from 0.55 in the first bar to 1 in the last. The pads stay level and keep the join
        // even.
        const double rise = 0.55 + 0.45 * bar / 7.0;  // the tension grows through the loop
        // Chords last two bars, so the held voices start only on the even ones.
        if (bar % 2 == 0) {
            for (int k = 0; k < 4; ++k) {
                note(tr, pd, tb, 8 * beat - 0.3,
                     midi(st.root + ch[static_cast<std::size_t>(k)] + 12), 0.07);
            }
            note(tr, str, tb, 8 * beat - 0.2, midi(st.root + ch[3] + 24), 0.035 * rise);
        }
        for (int b = 0; b < 4; ++b) {
            const double t = tb + b * beat;
            // heartbeat on the beat, double on the last beat of the bar
            thump(tr, t, st.thump_amp * rise);
            if (b == 3) {
                thump(tr, t + beat * 0.35, st.thump_amp * 0.6 * rise);
            }
            note(tr, bs, t, beat * 0.45, midi(st.root + ch[0] - 12), 0.16 * rise);
            // clock-like ticks and an ostinato on the chord
            for (int s = 0; s < st.steps_per_beat; ++s) {
                const double ts = t + s * beat / st.steps_per_beat;
                hat(tr, ts, st.tick_amp * (s == 0 ? 1.0 : 0.55) * rise);
                // Walks through the pattern across beats: at two steps per beat a full turn takes
                // two beats, at four it takes one.
                const int idx = (b * st.steps_per_beat + s) % 4;
                const int pattern[4] = {0, 2, 1, 3};
                note(tr, pl, ts, 0.05,
                     midi(st.root + 24 + ch[static_cast<std::size_t>(pattern[idx])]), 0.045 * rise);
            }
        }
    }
    // a rising swell in the last two bars leads back into the start
    whoosh(tr, 6 * 4 * beat, 8 * beat, 300, 3000, 0.05, 0.95);
}

// ---------------------------------------------------------------- one-shot sounds

void opening_theme(Track& tr) {
    // The hit falls at 3 s and the theme runs 48 beats of 0.469 s, so the final chord lands at
    // 25.5 s and has about 4 s to ring in the 29.5 s cue. Changing the tempo means checking that
    // length again.
    const Voice br = brass(), str = strings(), bs = bass(), pd = pad();
    // 0..3 s: the build-up
    whoosh(tr, 0, 3.2, 150, 4000, 0.25, 0.92);
    timpani_roll(tr, 0.4, 2.6, midi(33), 0.05, 0.35);
    chord(tr, pd, 0, 3.0, {45, 52, 57, 60}, 0.05);
    // 3 s: the hit, then the theme over a driving pulse (128 bpm)
    const double t0 = 3.0, beat = 60.0 / 128;
    timpani(tr, t0, midi(33), 0.9, 1.2);
    cymbal(tr, t0, 0.35, 2.0);
    chord(tr, br, t0, 1.2, {45, 52, 57, 61, 64}, 0.09);
    // Theme in A major / F# minor: (beat, length, note)
    struct N {
        double b, l;
        int m;
    };
    const N theme[] = {{4, 1, 69},    {5, 0.5, 71},    {5.5, 0.5, 73},  {6, 2, 76},  {8, 1, 74},
                       {9, 1, 73},    {10, 1, 71},     {11, 1, 69},     {12, 3, 71}, {16, 1, 69},
                       {17, 0.5, 71}, {17.5, 0.5, 73}, {18, 2, 76},     {20, 1, 78}, {21, 1, 76},
                       {22, 1, 74},   {23, 1, 73},     {24, 4, 76},     {30, 1, 73}, {31, 1, 74},
                       {32, 1, 76},   {33, 0.5, 78},   {33.5, 0.5, 80}, {34, 2, 81}, {36, 1, 80},
                       {37, 1, 78},   {38, 1, 76},     {39, 1, 74},     {40, 3, 76}, {44, 1, 73},
                       {45, 1, 74},   {46, 1, 76},     {47, 1, 78}};
    // The melody is doubled an octave lower, and the factor 0.92 leaves a small gap between notes.
    for (const N& n : theme) {
        note(tr, br, t0 + n.b * beat, n.l * beat * 0.92, midi(n.m), 0.11);
        note(tr, br, t0 + n.b * beat, n.l * beat * 0.92, midi(n.m - 12), 0.05);
    }
    // harmony: two bars per chord
    const int prog[][4] = {{45, 52, 57, 61}, {42, 49, 54, 57}, {38, 50, 54, 57}, {40, 52, 56, 59},
                           {45, 52, 57, 61}, {42, 49, 54, 57}, {38, 50, 54, 57}, {40, 52, 56, 59},
                           {38, 50, 54, 57}, {40, 52, 56, 59}, {41, 53, 57, 60}, {43, 55, 59, 62},
                           {45, 52, 57, 61}};
    for (int bar = 0; bar < 11; ++bar) {
        const int* c = prog[std::min(12, bar / 2)];
        const double tb = t0 + (bar * 4 + 4) * beat;
        if (tb > t0 + 47 * beat) {
            break;
        }
        if (bar % 2 == 0) {
            // Strings hold for two bars but stop before the final chord: the last one starts on
            // beat 44 and gets four beats, not eight.
            const double len = std::min(8 * beat, t0 + 48 * beat - tb) - 0.1;
            for (int k = 1; k < 4; ++k) {
                note(tr, str, tb, len, midi(c[k]), 0.035);
            }
        }
        for (int e = 0; e < 8; ++e) {
            const double te = tb + e * beat / 2;
            // Each fourth eighth-note jumps up a fifth to keep the bass moving.
            note(tr, bs, te, beat * 0.4, midi(c[0] - 12 + ((e % 4 == 3) ? 7 : 0)), 0.16);
            hat(tr, te, e % 2 == 0 ? 0.06 : 0.035);
        }
        thump(tr, tb, 0.35, 55);
        thump(tr, tb + 2 * beat, 0.3, 55);
        if (bar % 4 == 3) {
            timpani_roll(tr, tb + 3 * beat, beat, midi(33), 0.1, 0.3);
        }
    }
    // the end: a big A major chord, cymbal, bells
    const double te = t0 + 48 * beat;
    whoosh(tr, te - 1.2, 1.25, 400, 5000, 0.12, 0.97);
    timpani(tr, te, midi(33), 1.0, 1.4);
    cymbal(tr, te, 0.4, 2.2);
    chord(tr, br, te, 2.2, {45, 57, 61, 64, 69, 73}, 0.08);
    chord(tr, str, te, 2.6, {69, 73, 76, 81}, 0.04);
    for (int k = 0; k < 4; ++k) {
        // The terms spell 81, 85, 88 and 92, a rising arpeggio on the final chord.
        bell(tr, te + 0.1 * k, midi(81 + (k % 2) * 4 + (k / 2) * 7), 0.06, 1.4);
    }
}

void question_jingle(Track& tr) {
    const Voice br = brass(), str = strings(), pd = pad();
    // Peaks at 90% of 0.7 s, 0.63 s, right on the first drum hit.
    whoosh(tr, 0, 0.7, 300, 3000, 0.25, 0.9);
    timpani(tr, 0.62, midi(31), 0.9, 1.0);
    chord(tr, br, 0.62, 0.35, {43, 50, 55, 58}, 0.1);
    timpani(tr, 1.1, midi(31), 0.7, 1.0);
    // The same chord shape a semitone higher than the first hit, which raises the tension.
    chord(tr, br, 1.1, 0.35, {44, 51, 56, 59}, 0.1);
    chord(tr, str, 1.1, 3.4, {55, 58, 62, 67}, 0.04);
    chord(tr, pd, 1.1, 3.6, {43, 50}, 0.08);
    for (int k = 0; k < 14; ++k) {
        // Quarter-second ticks that fade from full to 0.35 of their level, with a thump on every
        // second one.
        hat(tr, 1.6 + k * 0.25, 0.08 * (1 - k / 20.0));
        if (k % 2 == 0) {
            thump(tr, 1.6 + k * 0.25, 0.25);
        }
    }
    bell(tr, 1.1, midi(79), 0.05, 1.5);
    bell(tr, 4.6, midi(74), 0.04, 1.0);
}

void marked_sting(Track& tr) {
    const Voice br = brass(), str = strings();
    timpani(tr, 0.0, midi(36), 0.9, 0.8);
    chord(tr, br, 0.0, 0.3, {36, 43, 48, 51}, 0.1);
    // tremolo strings on a diminished chord, swelling and falling
    Voice trem = str;
    // Works on a copy with a longer release, so only this chord changes.
    trem.env = {0.3, 0.4, 0.8, 0.5};
    for (double m : {60.0, 63.0, 66.0, 69.0}) {
        note(tr, trem, 0.05, 1.8, midi(m), 0.045);
    }
    for (int k = 0; k < 20; ++k) {
        hat(tr, 0.1 + k * 0.1, 0.04 * (1 - k / 22.0), 0.02);
    }
    whoosh(tr, 0.2, 2.0, 2000, 400, 0.05, 0.3);
}

void correct_sound(Track& tr) {
    const Voice br = brass(), str = strings();
    cymbal(tr, 0.0, 0.3, 1.4);
    timpani(tr, 0.0, midi(36), 0.8, 1.0);
    const int arp[] = {60, 64, 67, 72, 76};
    for (int k = 0; k < 5; ++k) {
        // Steps are 90 ms apart, so the fifth starts at 0.36 s and the full chord follows at 0.5
        // s.
        note(tr, br, k * 0.09, 0.2, midi(arp[k]), 0.08);
        bell(tr, k * 0.09, midi(arp[k] + 12), 0.05, 0.9);
    }
    chord(tr, br, 0.5, 1.8, {48, 60, 64, 67, 72}, 0.09);
    chord(tr, str, 0.5, 2.4, {72, 76, 79, 84}, 0.035);
    bell(tr, 0.55, midi(84), 0.06, 1.6);
    bell(tr, 0.75, midi(88), 0.05, 1.4);
    bell(tr, 0.95, midi(91), 0.04, 1.3);
}

void wrong_sound(Track& tr) {
    Voice br = brass();
    br.vibrato = 0.2;
    timpani(tr, 0.0, midi(29), 1.0, 1.4);
    // Each note slides down to the pitch where the next begins, 52 to 51 to 50, and the last sinks
    // three semitones.
    note(tr, br, 0.0, 0.55, midi(52), 0.11, midi(51));
    note(tr, br, 0.6, 0.55, midi(51), 0.11, midi(50));
    note(tr, br, 1.2, 1.6, midi(50), 0.12, midi(47));
    chord(tr, br, 0.0, 2.6, {28, 35}, 0.08);
    Voice lo = pad();
    lo.env = {0.05, 0.5, 0.7, 0.6};
    chord(tr, lo, 0.0, 2.6, {40, 43, 46}, 0.06);
    whoosh(tr, 0.0, 2.5, 1200, 120, 0.08, 0.15);
}

void guaranteed_fanfare(Track& tr) {
    const Voice br = brass(), str = strings();
    timpani_roll(tr, 0.0, 0.6, midi(36), 0.2, 0.5);
    const double t = 0.6;
    timpani(tr, t, midi(36), 1.0, 1.2);
    cymbal(tr, t, 0.35, 2.0);
    note(tr, br, t, 0.18, midi(67), 0.1);
    note(tr, br, t + 0.2, 0.18, midi(72), 0.1);
    note(tr, br, t + 0.4, 0.18, midi(76), 0.1);
    chord(tr, br, t + 0.6, 1.8, {48, 60, 64, 67, 72, 79}, 0.08);
    chord(tr, str, t + 0.6, 2.2, {76, 79, 84}, 0.04);
    for (int k = 0; k < 6; ++k) {
        bell(tr, t + 0.6 + k * 0.12, midi(84 + (k % 3) * 4), 0.04, 1.2);
    }
    // Starts at 1.0 s and lasts 5.4 s, so the applause has faded out by 6.4 s, inside the 6.5 s
    // cue.
    crowd(tr, t + 0.4, 5.4, 0.22, 0.5, 2.2);
}

void million_fanfare(Track& tr) {
    const Voice br = brass(), str = strings(), bs = bass();
    whoosh(tr, 0, 1.6, 200, 5000, 0.2, 0.95);
    timpani_roll(tr, 0.0, 1.6, midi(34), 0.1, 0.5);
    // The theme fills 36 beats of 0.4545 s, which puts the final chord near 18 s of the 23 s cue.
    const double t0 = 1.6, beat = 60.0 / 132;
    timpani(tr, t0, midi(34), 1.0, 1.4);
    cymbal(tr, t0, 0.4, 2.5);
    chord(tr, br, t0, 1.6, {46, 58, 62, 65, 70}, 0.09);
    struct N {
        double b, l;
        int m;
    };
    // A triumphant theme in B flat major.
    const N theme[] = {{2, 1, 70},    {3, 0.5, 72},    {3.5, 0.5, 74}, {4, 2, 77},  {6, 1, 75},
                       {7, 1, 74},    {8, 1, 72},      {9, 1, 74},     {10, 3, 70}, {14, 1, 70},
                       {15, 0.5, 72}, {15.5, 0.5, 74}, {16, 2, 77},    {18, 1, 79}, {19, 1, 81},
                       {20, 4, 82},   {26, 1, 77},     {27, 1, 79},    {28, 2, 81}, {30, 1, 82},
                       {31, 1, 84},   {32, 4, 86}};
    for (const N& n : theme) {
        note(tr, br, t0 + n.b * beat, n.l * beat * 0.92, midi(n.m), 0.11);
        note(tr, br, t0 + n.b * beat, n.l * beat * 0.92, midi(n.m - 12), 0.06);
    }
    const int prog[][4] = {{46, 58, 62, 65}, {51, 58, 63, 67}, {41, 57, 60, 65},
                           {46, 58, 62, 65}, {46, 58, 62, 65}, {51, 58, 63, 67},
                           {43, 58, 62, 67}, {41, 57, 60, 65}, {46, 58, 62, 65}};
    for (int bar = 0; bar < 8; ++bar) {
        const int* c = prog[bar];
        // The theme's melody enters on beat 2, so the bars of harmony are counted from there.
        const double tb = t0 + (bar * 4 + 2) * beat;
        for (int k = 1; k < 4; ++k) {
            note(tr, str, tb, 4 * beat - 0.05, midi(c[k]), 0.035);
        }
        for (int e = 0; e < 8; ++e) {
            note(tr, bs, tb + e * beat / 2, beat * 0.4, midi(c[0] - 12), 0.15);
            hat(tr, tb + e * beat / 2, e % 2 == 0 ? 0.06 : 0.035);
        }
        thump(tr, tb, 0.35, 58);
        thump(tr, tb + 2 * beat, 0.3, 58);
    }
    // the final chord and celebration
    const double te = t0 + 36 * beat;
    timpani_roll(tr, te - 1.0, 1.0, midi(34), 0.2, 0.6);
    timpani(tr, te, midi(34), 1.0, 1.6);
    cymbal(tr, te, 0.45, 3.0);
    chord(tr, br, te, 3.0, {34, 46, 58, 62, 65, 70, 74}, 0.075);
    chord(tr, str, te, 4.0, {82, 86, 89, 94}, 0.03);
    for (int k = 0; k < 16; ++k) {
        // Steps of 5 modulo 12 visit all twelve semitones before repeating: 82, 87, 92, 85 and so
        // on.
        bell(tr, te + k * 0.18, midi(82 + ((k * 5) % 12)), 0.035, 1.2);
    }
    // Tied to the track's length, so the applause fades to nothing just at the end.
    crowd(tr, 2.0, tr.seconds() - 2.0, 0.2, 2.0, 3.5);
}

void resign_sound(Track& tr) {
    const Voice pd = pad(), str = strings();
    Voice soft = str;
    soft.env = {0.15, 0.3, 0.7, 0.5};
    chord(tr, soft, 0.0, 1.0, {64, 67, 72}, 0.05);
    chord(tr, soft, 0.9, 1.4, {62, 65, 69}, 0.05);
    chord(tr, pd, 0.0, 2.4, {48, 55}, 0.07);
    bell(tr, 0.0, midi(76), 0.05, 1.0);
    bell(tr, 0.45, midi(72), 0.05, 1.0);
    bell(tr, 0.9, midi(69), 0.05, 1.4);
    bell(tr, 1.4, midi(65), 0.045, 1.8);
}

void phone_sound(Track& tr) {
    const Voice pd = pad();
    // an old telephone bell: two tones, trembling at 20 Hz
    auto ring = [&](double t0, double dur) {
        const std::ptrdiff_t i0 = at(t0), count = at(dur);
        for (std::ptrdiff_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / R;
            const double trem = 0.5 + 0.5 * std::sin(kTwoPi * 20 * t);
            const double e = std::min(1.0, t / 0.01) * std::min(1.0, (dur - t) / 0.03);
            double v = 0;
            for (double f : {880.0, 960.0, 1760.0, 2630.0}) {
                // Partials are weighted by the inverse of their frequency, so 1760 Hz sounds at
                // half the level of 880 Hz.
                v += std::sin(kTwoPi * f * t) / (f / 880.0);
            }
            tr.add(i0 + i, 0.12 * e * trem * v);
        }
    };
    ring(0.2, 1.1);
    ring(2.4, 1.1);
    ring(4.6, 1.1);
    chord(tr, pd, 0.0, 7.4, {45, 52, 57, 60}, 0.06);
    for (int k = 0; k < 32; ++k) {
        hat(tr, 0.1 + k * 0.25, 0.05, 0.02);
        if (k % 4 == 0) {
            thump(tr, 0.1 + k * 0.25, 0.25);
        }
    }
    whoosh(tr, 6.2, 1.8, 400, 3000, 0.06, 0.85);
}

void audience_sound(Track& tr) {
    const Voice pd = pad();
    murmur(tr, 0.0, 5.4, 0.35);
    chord(tr, pd, 0.0, 4.8, {50, 57, 60, 65}, 0.05);
    for (int k = 0; k < 21; ++k) {
        hat(tr, 0.1 + k * 0.25, 0.05, 0.02);
        if (k % 2 == 0) {
            thump(tr, 0.1 + k * 0.25, 0.2);
        }
    }
    // Peaks at about 3.8 s, just ahead of the bell that ends the wait.
    whoosh(tr, 3.2, 0.7, 400, 4000, 0.1, 0.85);
    bell(tr, 3.85, midi(81), 0.05, 1.0);
}

void fifty_sound(Track& tr) {
    Voice br = brass();
    whoosh(tr, 0, 0.45, 3000, 300, 0.25, 0.4);
    note(tr, br, 0.15, 0.12, midi(67), 0.1);
    note(tr, br, 0.35, 0.3, midi(60), 0.1);
    timpani(tr, 0.15, midi(43), 0.5, 0.4);
    timpani(tr, 0.35, midi(36), 0.6, 0.5);
}

void default_ding(Track& tr) {
    bell(tr, 0.0, midi(88), 0.3, 0.35);
}

Job sound(const std::string& name, double seconds, bool loop, double wet, std::uint64_t seed,
          void (*fn)(Track&)) {
    // Captures by value, as the job runs after this call has returned. The track is built inside
    // it, so its buffer exists only while the job runs and a repeated run starts from the same
    // seed.
    return [=] {
        Track tr(seconds, loop, seed);
        fn(tr);
        return std::vector<Asset>{finish(name, tr, wet)};
    };
}

}  // namespace

// Lists the cues with their length, reverb amount and seed. The composition functions place events
// at fixed times, so shortening a cue here can cut off its ending.
std::vector<Job> sound_jobs() {
    std::vector<Job> jobs;
    jobs.push_back(sound("wav_wstep", 29.5, false, 0.35, 1, opening_theme));
    jobs.push_back(sound("wav_milion", 23.0, false, 0.35, 2, million_fanfare));
    const LoopStyle styles[3] = {
        {13.8,
         45,
         {{{0, 7, 12, 15}, {-4, 3, 8, 12}, {-7, 5, 8, 12}, {-5, 2, 7, 11}}},
         2,
         0.3,
         0.06,
         3},
        {15.6,
         50,
         {{{0, 7, 12, 15}, {1, 5, 8, 13}, {-2, 5, 10, 14}, {-5, 2, 7, 11}}},
         4,
         0.34,
         0.05,
         4},
        {16.0,
         49,
         {{{0, 6, 12, 15}, {1, 7, 13, 16}, {-1, 5, 11, 14}, {-5, 1, 7, 10}}},
         4,
         0.38,
         0.06,
         5},
    };
    for (int k = 0; k < 3; ++k) {
        const LoopStyle st = styles[k];
        // Copies the style and index, since styles and k are gone when the job runs.
        jobs.push_back([st, k] {
            Track tr(st.seconds, true, st.seed);
            tension_loop(tr, st);
            return std::vector<Asset>{finish("wav_tlo" + std::to_string(k + 1), tr, 0.3)};
        });
    }
    jobs.push_back(sound("wav_pytanie", 5.75, false, 0.35, 6, question_jingle));
    jobs.push_back(sound("wav_zaznaczenie", 2.6, false, 0.3, 7, marked_sting));
    jobs.push_back(sound("wav_dobra_odp", 3.9, false, 0.35, 8, correct_sound));
    jobs.push_back(sound("wav_zla_odp", 3.6, false, 0.3, 9, wrong_sound));
    jobs.push_back(sound("wav_gwar_tys", 6.5, false, 0.35, 10, guaranteed_fanfare));
    jobs.push_back(sound("wav_zrezygnuj", 3.15, false, 0.35, 11, resign_sound));
    jobs.push_back(sound("wav_telefon", 8.2, false, 0.3, 12, phone_sound));
    jobs.push_back(sound("wav_publicznosc", 5.5, false, 0.3, 13, audience_sound));
    jobs.push_back(sound("wav_fifti", 1.0, false, 0.25, 14, fifty_sound));
    jobs.push_back(sound("wav_domyslny", 0.4, false, 0.15, 15, default_ding));
    jobs.push_back([] {
        // Near-silence: the faintest hiss, far below hearing, so the file is not empty.
        Track tr(0.07, false, 16);
        // Skips finish, because levelling would raise the hiss to the loudness of the other cues.
        // The track only supplies the sample count and the noise.
        std::vector<float> out(tr.n);
        for (float& v : out) {
            v = static_cast<float>(tr.noise() * 0.0002);
        }
        Asset a;
        a.name = "wav_cisza";
        a.kind = Kind::Wave;
        a.bytes = encode_wav_adpcm(out, R);
        return std::vector<Asset>{a};
    });
    return jobs;
}

}  // namespace gen
