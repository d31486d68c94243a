// Building blocks for sound synthesis: band-limited oscillators, envelopes, noise and filters.
// Phases are in cycles (0..1); times in seconds; frequencies in hertz.
#pragma once

#include <cstdint>
#include <vector>

#include "noise.h"

namespace assetgen::synth {

inline constexpr double kTwoPi = 6.283185307179586;

float sine(double phase);
float triangle(double phase);
// Pulse with duty cycle `duty` and saw, both with PolyBLEP edges; `inc` is the phase step per sample.
float pulse(double phase, double inc, double duty = 0.5);
float saw(double phase, double inc);

// Attack, decay to `sustain`, hold until `length`, then release over `release`.
float adsr(double t, double attack, double decay, float sustain, double length, double release);
// Exponential decay with time constant `tau`, after a short linear attack.
float pluck(double t, double attack, double tau);

// White noise in -1..1 from a fixed seed.
class Noise {
public:
    explicit Noise(uint64_t seed) : rng_(seed) {}
    float next() { return rng_.unit() * 2.0f - 1.0f; }

private:
    Rng rng_;
};

class OnePoleLowPass {
public:
    void setCutoff(double hz, double rate);
    float process(float x) { return z_ += a_ * (x - z_); }

private:
    float a_ = 1.0f;
    float z_ = 0.0f;
};

class OnePoleHighPass {
public:
    void setCutoff(double hz, double rate) { lp_.setCutoff(hz, rate); }
    float process(float x) { return x - lp_.process(x); }

private:
    OnePoleLowPass lp_;
};

// Chamberlin state-variable filter: low-pass and band-pass outputs with resonance.
class StateVariable {
public:
    void set(double hz, double q, double rate);
    void process(float x);
    float low() const { return low_; }
    float band() const { return band_; }

private:
    float f_ = 0.1f, damp_ = 1.0f, low_ = 0.0f, band_ = 0.0f;
};

// Scales `s` so that its largest magnitude is `peak`.
void normalize(std::vector<float>& s, float peak);
// Short fades at both ends so that a one-shot starts and stops without a click.
void fadeEdges(std::vector<float>& s, int rate, double fadeIn, double fadeOut);
double midiToHz(double note);

}  // namespace assetgen::synth
