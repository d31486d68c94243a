/*
 * Computes single oscillator and envelope samples, updates filters, and scales or fades finished
 * buffers. Oscillators and envelopes keep no state, so the caller advances phase and time. Filters
 * carry their state from sample to sample, so samples must be fed in order.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen::synth {
namespace {

// Correction for an upward step of 2 at phase 0, nonzero only within dt of the wrap. It runs from
// 0 up to 1 just before the step, then from -1 back to 0, so both sides meet midway.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double frac(double x) { return x - std::floor(x); }

}  // namespace

float sine(double phase) { return static_cast<float>(std::sin(kTwoPi * phase)); }

float triangle(double phase) {
    const double p = frac(phase);
    return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

float pulse(double phase, double inc, double duty) {
    const double p = frac(phase);
    double v = p < duty ? 1.0 : -1.0;
    v += polyBlep(p, inc);
    // Shifts the phase so the falling edge sits at 0; subtracting suits a downward step.
    v -= polyBlep(frac(p - duty + 1.0), inc);
    return static_cast<float>(v);
}

float saw(double phase, double inc) {
    const double p = frac(phase);
    return static_cast<float>(2.0 * p - 1.0 - polyBlep(p, inc));
}

float adsr(double t, double a, double d, float s, double len, double r) {
    if (t < 0.0) return 0.0f;
    double v;
    if (t < a) v = t / a;
    else if (t < a + d) v = 1.0 - (1.0 - s) * (t - a) / d;
    else v = s;
    if (t > len) {
        // Release from wherever the envelope stood when the note ended.
        const double atLen = len < a ? len / a : (len < a + d ? 1.0 - (1.0 - s) * (len - a) / d : s);
        v = atLen * std::max(0.0, 1.0 - (t - len) / r);
    }
    return static_cast<float>(v);
}

float pluck(double t, double attack, double tau) {
    if (t < 0.0) return 0.0f;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / tau));
}

void OnePoleLowPass::setCutoff(double hz, double rate) {
    a_ = static_cast<float>(1.0 - std::exp(-kTwoPi * hz / rate));
}

void StateVariable::set(double hz, double q, double rate) {
    // The rate / 6 cap keeps f_ at or below 2 * sin(pi / 6) = 1.
    f_ = static_cast<float>(2.0 * std::sin(3.141592653589793 * std::min(hz, rate / 6.0) / rate));
    damp_ = static_cast<float>(1.0 / q);
}

void StateVariable::process(float x) {
    low_ += f_ * band_;
    const float high = x - low_ - damp_ * band_;
    band_ += f_ * high;
}

void normalize(std::vector<float>& s, float peak) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::fabs(v));
    // Silent or empty buffers stay unchanged, avoiding division by zero.
    if (m <= 0.0f) return;
    const float k = peak / m;
    for (float& v : s) v *= k;
}

void fadeEdges(std::vector<float>& s, int rate, double in, double out) {
    const size_t nIn = std::min(s.size(), static_cast<size_t>(in * rate));
    const size_t nOut = std::min(s.size(), static_cast<size_t>(out * rate));
    // Gain starts at 0, so the outermost sample becomes zero; a zero-length fade skips the loop
    // and its division.
    for (size_t i = 0; i < nIn; ++i) s[i] *= static_cast<float>(i) / nIn;
    for (size_t i = 0; i < nOut; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / nOut;
}

double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

}  // namespace assetgen::synth
