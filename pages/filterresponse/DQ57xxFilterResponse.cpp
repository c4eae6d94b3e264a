/*
 * Turns a band's settings into the curves of one biquad. FilterDesignBand reduces the settings to
 * a pair of zeros, a pair of poles and a gain in dB; the evaluation functions then give each
 * pair's share at one frequency. The two Compute methods walk the grid built by the constructor,
 * add the zeros' share and the gain, subtract the poles' share and store the result in the band's
 * rows. A flat band skips the evaluation and gets zeros.
 */
#include "pages/filterresponse/DQ57xxFilterResponse.h"

#include <cmath>

namespace filterresponse {

double SafeSqr(const double& x) {
    return x < 0 ? 0.0 : std::sqrt(x);
}

double ArcCos(const double& x) {
    if (std::fabs(x) >= 1) return x >= 0 ? 0.0 : kPi;
    // Arc cosine by way of the arc tangent; 2 * atan(1) is a quarter turn. For x = 0.5 it is
    // -0.5236 + 1.5708 = 1.0472. The test above keeps the root from being 0 or imaginary.
    return std::atan(-x / std::sqrt(1 - x * x)) + 2 * std::atan(1.0);
}

double Atan2(const double& y, const double& x) {
    if (x == 0) {
        if (y == 0) return 0;
        return y < 0 ? -kPi / 2 : kPi / 2;
    }
    if (y == 0) return x > 0 ? 0.0 : kPi;
    const double t = std::atan(y / x);
    // atan only covers the right half plane, so a point on the left is shifted by half a turn: y =
    // 1, x = -1 gives -0.785 + 3.142 = 2.356.
    if (x < 0) return y > 0 ? t + kPi : t - kPi;
    return t;
}

double Log10(const double& x) {
    // A term that vanishes, such as a zero lying exactly at the evaluated frequency, counts as 0
    // dB instead of minus infinity.
    if (x == 0) return 0;
    return std::log(x) / std::log(10.0);
}

double Sinh(const double& x) {
    return (std::exp(x) - std::exp(-x)) / 2;
}

namespace {

// Two zeros or two poles: the roots of z^2 - 2Cz + P, either both real or one conjugate pair.
struct FilterRootPair {
    // Tells which fields hold: R1 and R2 when true, Rho, Theta and P when false.
    bool Real = false;
    double R1 = 0, R2 = 0;            // the real roots
    double Rho = 0, Theta = 0, P = 0; // the conjugate pair
};

// A pair of radius 0 is a double root at the origin, whatever its angle; taking 0 there keeps the angle
// term's 0/0 (and, at a quarter of the sample rate, its c/0) out of the result.
FilterRootPair FilterComplexPair(double P, double angleTerm) {
    FilterRootPair pair;
    pair.P = P;
    // P is the product of the two roots, which for a conjugate pair is the radius squared.
    pair.Rho = SafeSqr(P);
    pair.Theta = pair.Rho == 0 ? 0.0 : ArcCos(angleTerm);
    return pair;
}

// The discriminant decides the form. P = 0.72 and C = 0.85 give 0.7225 > 0.72, so the roots are
// real: 0.85 + 0.05 = 0.9 and 0.85 - 0.05 = 0.8. Otherwise the cosine of the angle is C / sqrt(P),
// which the caller supplies as numerator and squared denominator with the common divisor
// cancelled.
FilterRootPair FilterTestedPair(double P, double C, double numerator, double denominatorSquared) {
    if (C * C > P) {
        FilterRootPair pair;
        pair.Real = true;
        pair.R1 = C + SafeSqr(C * C - P);
        pair.R2 = C - SafeSqr(C * C - P);
        return pair;
    }
    const double rho = SafeSqr(P);
    return FilterComplexPair(P, rho == 0 ? 0.0 : numerator / SafeSqr(denominatorSquared));
}

struct FilterPairTerms {
    double Magnitude, Phase, Delay;
};

// The magnitude terms on their own, so that a caller that needs no phase or delay evaluates exactly the same
// expressions and none of the angles. Poles sum their two logs the other way round, as the tool does.
double FilterRealPairMagnitude(const FilterRootPair& pair, double cw, bool poles) {
    // The squared distance from the root to the point on the unit circle at angle w. As it is
    // already squared, the dB factor is 10 and not 20.
    const double m1 = pair.R1 * pair.R1 + 1 - 2 * pair.R1 * cw;
    const double m2 = pair.R2 * pair.R2 + 1 - 2 * pair.R2 * cw;
    return poles ? 10 * Log10(m2) + 10 * Log10(m1) : 10 * Log10(m1) + 10 * Log10(m2);
}

// a and b: the pair's radius times the cosines of theta + w and w - theta.
double FilterComplexPairMagnitude(const FilterRootPair& pair, double a, double b) {
    return 10 * Log10(pair.P + 1 - 2 * b) + 10 * Log10(pair.P + 1 - 2 * a);
}

double FilterMagnitudeOf(const FilterRootPair& pair, double w, bool poles) {
    if (pair.Real) return FilterRealPairMagnitude(pair, std::cos(w), poles);
    return FilterComplexPairMagnitude(pair, pair.Rho * std::cos(pair.Theta + w), pair.Rho * std::cos(w - pair.Theta));
}

FilterPairTerms FilterTermsOf(const FilterRootPair& pair, double w, bool poles) {
    const double cw = std::cos(w), sw = std::sin(w);
    if (pair.Real) {
        auto m = [cw](double r) { return r * r + 1 - 2 * r * cw; };
        const double m1 = m(pair.R1), m2 = m(pair.R2);
        // The angle of 1 - r * e^(-jw), and below it the matching delay, the negative derivative
        // of that angle by w. With r = 0.5 and cos w = 0 the delay is 0.25 / 1.25 = 0.2 samples.
        const double phase1 = Atan2(pair.R1 * sw, 1 - pair.R1 * cw);
        const double phase2 = Atan2(pair.R2 * sw, 1 - pair.R2 * cw);
        const double delay1 = (pair.R1 * pair.R1 - pair.R1 * cw) / m1;
        const double delay2 = (pair.R2 * pair.R2 - pair.R2 * cw) / m2;
        if (poles) return {FilterRealPairMagnitude(pair, cw, true), phase1 + phase2, delay2 + delay1};
        return {FilterRealPairMagnitude(pair, cw, false), phase1 + phase2, delay1 + delay2};
    }
    const double a = pair.Rho * std::cos(pair.Theta + w);
    const double b = pair.Rho * std::cos(w - pair.Theta);
    const double P = pair.P;
    return {FilterComplexPairMagnitude(pair, a, b),
            Atan2(pair.Rho * std::sin(w - pair.Theta), 1 - b) +
                Atan2(pair.Rho * std::sin(pair.Theta + w), 1 - a),
            (P - a) / (P + 1 - 2 * a) + (P - b) / (P + 1 - 2 * b)};
}

struct FilterBandDesign {
    FilterRootPair Zeros, Poles;
    double Kdb = 0;
    bool Invert = false; // the 12 dB/oct L-R high section
};

// A band's biquad as its zeros, poles and gain; false for a band that is flat. A pass band's design rewrites
// its q.
bool FilterDesignBand(const BandSettings& band, double& q, FilterBandDesign& d) {
    const std::string& T = band.Type;
    const double f = band.Freq, G = band.Gain;
    const bool gainType = T == "Parametric" || T == "Low Shelf" || T == "High Shelf";
    // Zero gain must leave here: the shelf branch divides by the gain.
    if (gainType && G == 0) return false;

    const double w0 = f * kTwoPi / DQ57xxFilterResponse::SampleRate;
    const double s = std::sin(w0), c = std::cos(w0);
    // A is the square root of the linear gain, because the gain is split between zeros and poles:
    // 12 dB gives A = 1.995, and A * A = 3.98.
    const double A = std::pow(10.0, G / 40);
    FilterRootPair& zeros = d.Zeros;
    FilterRootPair& poles = d.Poles;
    double K = 0;

    if (T == "Parametric") {
        // Bandwidth / 100 is in octaves, so 100 stands for one octave.
        const double alpha = s * Sinh((band.Bandwidth * std::log(2.0) / 100 * w0) / (2 * s));
        const double za = 1 + alpha * A, pa = 1 + alpha / A;
        zeros = FilterTestedPair((1 - alpha * A) / za, c / za, c, 1 - alpha * alpha * A * A);
        poles = FilterTestedPair((1 - alpha / A) / pa, c / pa, c, 1 - alpha * alpha / (A * A));
        K = za / pa;
    } else if (T == "High Shelf" || T == "Low Shelf") {
        const double S = band.Slope * 1.675 / std::fabs(G);
        // A steeper slope makes S larger and beta smaller; where the difference would turn
        // negative, SafeSqr holds beta at 0.
        const double beta = SafeSqr((A * A + 1) / S - (A - 1) * (A - 1));
        const double E = s * beta;
        const double D1 = (A - 1) * c + (A + 1), D2 = (A + 1) - (A - 1) * c;
        const double N1 = (A + 1) * c + (A - 1), N2 = (A + 1) * c - (A - 1);
        auto pairOf = [&](double D, double N) {
            return FilterTestedPair((D - E) / (D + E), N / (D + E), N, D * D - beta * beta * s * s);
        };
        if (T == "High Shelf") {
            zeros = pairOf(D1, N1);
            poles = pairOf(D2, N2);
            K = A * (D1 + E) / (D2 + E);
        } else {
            // The low shelf uses the same two pairs as the high shelf with zeros and poles
            // exchanged, and K exchanges its two sums to match.
            zeros = pairOf(D2, N2);
            poles = pairOf(D1, N1);
            K = A * (D2 + E) / (D1 + E);
        }
    } else if (T == "High Pass" || T == "Low Pass" || T == "L-R High" || T == "L-R Low") {
        double alpha = 0;
        if (T == "High Pass" || T == "Low Pass") {
            q = 1.0;
            alpha = s * Sinh(1 / (2 * q));
        } else {
            // A 12 dB/oct section gets q = 0.5, hence alpha = s and a double pole; any other slope
            // gets 0.7071.
            q = band.CrossoverSlope == 12 ? 0.5 : SafeSqr(2) / 2;
            alpha = s / (2 * q);
        }
        const bool high = T == "High Pass" || T == "L-R High";
        // A double zero on the unit circle, at zero frequency for a high section and at half the
        // sample rate for a low one. Real stays false, so it is evaluated as a conjugate pair.
        zeros.P = 1;
        zeros.Rho = 1;
        zeros.Theta = high ? 0.0 : kPi;
        // No test for real poles is needed: alpha is 0.521, 0.707 or 1 times s here, so the poles
        // are a conjugate pair or coincide.
        poles = FilterComplexPair((1 - alpha) / (1 + alpha), c / SafeSqr(1 - alpha * alpha));
        K = (high ? 1 + c : 1 - c) / (2 * (1 + alpha));
    } else {
        return false;
    }

    d.Kdb = 20 * Log10(K);
    d.Invert = T == "L-R High" && band.CrossoverSlope == 12;
    return true;
}

} // namespace

DQ57xxFilterResponse::DQ57xxFilterResponse() {
    for (int k = 0; k < BandCount; ++k)
        mBandQ[static_cast<std::size_t>(k)] = 1.0;
    BuildFrequencyGrid();
}

void DQ57xxFilterResponse::BuildFrequencyGrid() {
    const double lo = Log10(LowFrequency), hi = Log10(HighFrequency);
    // With 266 steps for 256 points the last point stays below HighFrequency: i = 255 lands near
    // 15030 Hz, while i = 0 is 20 Hz.
    const double step = (hi - lo) / (PointCount + 10);
    for (int i = 0; i < PointCount; ++i)
        mGridOmega[static_cast<std::size_t>(i)] = 2 * std::pow(10.0, lo + i * step) * kPi / SampleRate;
}

void DQ57xxFilterResponse::ComputeBandResponse(std::int16_t k, const BandSettings& band) {
    if (k < 0 || k >= BandCount) return;
    FilterBandDesign design;
    // The band's q goes in by reference. The pass and L-R types overwrite it; the others leave the
    // value from before.
    if (!FilterDesignBand(band, mBandQ[static_cast<std::size_t>(k)], design)) {
        for (int i = 0; i < PointCount; ++i)
            BandMagnitude(k, i) = BandPhase(k, i) = BandGroupDelay(k, i) = 0;
        return;
    }
    for (int i = 0; i < PointCount; ++i) {
        const double w = GridOmega(i);
        const FilterPairTerms z = FilterTermsOf(design.Zeros, w, false);
        const FilterPairTerms p = FilterTermsOf(design.Poles, w, true);
        double magnitude = z.Magnitude + design.Kdb;
        double phase = z.Phase;
        double delay = z.Delay;
        magnitude -= p.Magnitude;
        phase -= p.Phase;
        delay -= p.Delay;
        // The 12 dB/oct high section is drawn with its polarity inverted.
        if (design.Invert) phase -= kPi;
        BandMagnitude(k, i) = magnitude;
        BandPhase(k, i) = phase;
        BandGroupDelay(k, i) = delay;
    }
}

void DQ57xxFilterResponse::ComputeBandMagnitude(std::int16_t k, const BandSettings& band) {
    if (k < 0 || k >= BandCount) return;
    FilterBandDesign design;
    if (!FilterDesignBand(band, mBandQ[static_cast<std::size_t>(k)], design)) {
        for (int i = 0; i < PointCount; ++i) BandMagnitude(k, i) = 0;
        return;
    }
    for (int i = 0; i < PointCount; ++i) {
        const double w = GridOmega(i);
        // The same order of operations as in ComputeBandResponse, gain added first and poles
        // subtracted second, so that rounding gives identical values.
        double magnitude = FilterMagnitudeOf(design.Zeros, w, false) + design.Kdb;
        magnitude -= FilterMagnitudeOf(design.Poles, w, true);
        BandMagnitude(k, i) = magnitude;
    }
}

} // namespace filterresponse
