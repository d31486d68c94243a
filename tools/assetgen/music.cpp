// The music loop: 12 bars at 140 beats per minute in C major (about 20.6 s). Bass, arpeggio,
// lead with an echo, and drums. The loop is rendered three times over and the middle copy kept,
// so note tails and echoes from the end of the loop already sound at its start.
#include "music.h"

#include <cmath>

#include "synth.h"

namespace assetgen {
namespace {

using namespace synth;

constexpr double kBpm = 140.0;
constexpr double kBeat = 60.0 / kBpm;
constexpr int kBars = 12;
constexpr double kBar = 4.0 * kBeat;
constexpr double kEighth = kBeat / 2.0;
constexpr int kRest = -1;

// Chord of each bar: root (MIDI) and the three chord tones above middle C.
struct Chord {
    int root;
    int tones[3];
};
const Chord kChords[kBars] = {
    {48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}},
    {48, {60, 64, 67}}, {43, {59, 62, 67}}, {41, {60, 65, 69}}, {43, {59, 62, 67}},
    {45, {60, 64, 69}}, {41, {60, 65, 69}}, {48, {60, 64, 67}}, {43, {59, 62, 67}},
};

struct Note {
    int pitch;   // MIDI, or kRest
    int eighths; // length
};
// The lead, bar by bar; each bar's lengths add up to 8 eighths.
const std::vector<Note> kMelody[kBars] = {
    {{76, 2}, {79, 2}, {84, 2}, {79, 1}, {76, 1}},
    {{74, 2}, {79, 2}, {83, 3}, {81, 1}},
    {{84, 2}, {83, 1}, {81, 1}, {76, 2}, {81, 2}},
    {{77, 1}, {79, 1}, {81, 2}, {79, 2}, {77, 1}, {76, 1}},
    {{76, 1}, {76, 1}, {79, 2}, {84, 1}, {86, 1}, {88, 2}},
    {{86, 2}, {83, 2}, {79, 2}, {83, 2}},
    {{81, 2}, {84, 2}, {81, 1}, {79, 1}, {77, 2}},
    {{79, 3}, {kRest, 1}, {74, 1}, {76, 1}, {77, 1}, {79, 1}},
    {{81, 2}, {76, 1}, {81, 1}, {84, 2}, {83, 1}, {81, 1}},
    {{81, 2}, {77, 1}, {81, 1}, {84, 2}, {81, 2}},
    {{79, 2}, {76, 1}, {79, 1}, {84, 3}, {83, 1}},
    {{86, 2}, {83, 2}, {79, 1}, {81, 1}, {83, 2}},
};

class Track {
public:
    explicit Track(size_t samples) : s_(samples, 0.0f) {}
    std::vector<float>& samples() { return s_; }

    template <typename Voice>
    void note(double start, double length, double tail, Voice voice) {
        const size_t i0 = static_cast<size_t>(std::lround(start * kMusicRate));
        const size_t i1 = std::min(s_.size(), static_cast<size_t>(std::lround((start + length + tail) * kMusicRate)));
        for (size_t i = i0; i < i1; ++i) s_[i] += voice(static_cast<double>(i - i0) / kMusicRate);
    }

private:
    std::vector<float> s_;
};

void bass(Track& tr, double barStart, const Chord& ch) {
    // Driving eighths: root, root, octave, root, with the fifth on the last eighth.
    const int pattern[8] = {0, 0, 12, 0, 0, 12, 0, 7};
    for (int k = 0; k < 8; ++k) {
        const double hz = midiToHz(ch.root - 12 + pattern[k] + 12);
        tr.note(barStart + k * kEighth, kEighth * 0.8, 0.02, [hz](double t) {
            const double ph = hz * t;
            return 0.36f * (0.75f * triangle(ph) + 0.25f * pulse(ph, hz / kMusicRate, 0.5)) *
                   adsr(t, 0.004, 0.08, 0.7f, kEighth * 0.8, 0.02);
        });
    }
}

void arpeggio(Track& tr, double barStart, const Chord& ch) {
    const int order[4] = {0, 1, 2, 1};
    for (int k = 0; k < 16; ++k) {
        const int pitch = ch.tones[order[k % 4]] + (k >= 8 ? 12 : 0);
        const double hz = midiToHz(pitch);
        tr.note(barStart + k * kEighth * 0.5, kEighth * 0.45, 0.03, [hz](double t) {
            return 0.09f * pulse(hz * t, hz / kMusicRate, 0.25) * pluck(t, 0.002, 0.06);
        });
    }
}

void lead(Track& tr, double barStart, int bar) {
    double t0 = barStart;
    for (const Note& n : kMelody[bar]) {
        const double len = n.eighths * kEighth;
        if (n.pitch != kRest) {
            const double hz = midiToHz(n.pitch);
            const double held = len * 0.88;
            tr.note(t0, held, 0.06, [hz, held](double t) {
                // Vibrato fades in on longer notes.
                const double vib = 1.0 + 0.004 * std::min(1.0, t / 0.25) * std::sin(kTwoPi * 5.5 * t);
                const double ph = hz * vib * t;
                return 0.2f * (0.6f * pulse(ph, hz / kMusicRate, 0.5) + 0.4f * triangle(ph)) *
                       adsr(t, 0.006, 0.12, 0.75f, held, 0.06);
            });
        }
        t0 += len;
    }
}

void drums(Track& tr, double barStart, int bar, uint64_t seed) {
    Noise noise(seed);
    std::vector<float> white(static_cast<size_t>(0.3 * kMusicRate));
    for (float& w : white) w = noise.next();
    auto noiseAt = [&white](double t) {
        const size_t i = static_cast<size_t>(t * kMusicRate);
        return i < white.size() ? white[i] : 0.0f;
    };
    auto kick = [](double t) {
        const double ph = 45.0 * t + 110.0 * 0.03 * (1.0 - std::exp(-t / 0.03));
        return 0.55f * sine(ph) * pluck(t, 0.001, 0.12);
    };
    auto snare = [&](double t) {
        return 0.22f * noiseAt(t) * pluck(t, 0.001, 0.07) + 0.15f * sine(190.0 * t) * pluck(t, 0.001, 0.05);
    };
    auto hat = [&](double t) { return 0.06f * (noiseAt(t + 0.1) - noiseAt(t + 0.1 + 1.0 / kMusicRate)) * pluck(t, 0.0005, 0.015); };
    for (int beat = 0; beat < 4; ++beat) {
        const double b = barStart + beat * kBeat;
        if (beat == 0 || beat == 2) tr.note(b, 0.35, 0.0, kick);
        if (beat == 1 || beat == 3) tr.note(b, 0.25, 0.0, snare);
        tr.note(b, 0.05, 0.0, hat);
        tr.note(b + kEighth, 0.05, 0.0, hat);
    }
    // A kick on the last eighth of every other bar pushes into the next one.
    if (bar % 2 == 1) tr.note(barStart + 7 * kEighth, 0.3, 0.0, kick);
    // A snare fill closes the loop.
    if (bar == kBars - 1)
        for (int k = 0; k < 4; ++k) tr.note(barStart + 3 * kBeat + k * kEighth * 0.5, 0.1, 0.0, snare);
}

}  // namespace

std::vector<float> renderMusic() {
    const double loop = kBars * kBar;
    const size_t loopSamples = static_cast<size_t>(std::lround(loop * kMusicRate));
    Track music(loopSamples * 3), leadTrack(loopSamples * 3);
    for (int copy = 0; copy < 3; ++copy) {
        for (int bar = 0; bar < kBars; ++bar) {
            const double start = copy * loop + bar * kBar;
            bass(music, start, kChords[bar]);
            arpeggio(music, start, kChords[bar]);
            drums(music, start, bar, 100 + static_cast<uint64_t>(bar));
            lead(leadTrack, start, bar);
        }
    }
    // Dotted-eighth echo on the lead.
    auto& l = leadTrack.samples();
    const size_t delay = static_cast<size_t>(std::lround(kEighth * 1.5 * kMusicRate));
    for (size_t i = delay; i < l.size(); ++i) l[i] += 0.3f * l[i - delay];
    auto& m = music.samples();
    for (size_t i = 0; i < m.size(); ++i) m[i] += l[i];
    // A gentle low-pass to round off the square waves.
    OnePoleLowPass lp;
    lp.setCutoff(7000.0, kMusicRate);
    for (float& v : m) v = lp.process(v);
    std::vector<float> out(m.begin() + static_cast<long>(loopSamples), m.begin() + static_cast<long>(2 * loopSamples));
    normalize(out, 0.85f);
    return out;
}

}  // namespace assetgen
