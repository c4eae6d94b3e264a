#pragma once
// The response of the filter bands of a six-model device's channel: each band is one biquad, designed from
// its type, frequency, gain, bandwidth and slope as two zeros and two poles, and evaluated at 256
// logarithmically spaced frequencies as magnitude (dB), phase (radians, not wrapped) and group delay
// (samples). The filter pages draw it and the filter-graph reports print it; neither needs anything but the
// band's settings as plain values, so this has no Qt and no page in it.
//
// The constants are written as the device's own tools write them (3.14159265, 6.2831853), and the grid
// divides its logarithmic span into 266 steps: the curves the user compares with stay the same.

#include <array>
#include <cstdint>
#include <string>

namespace filterresponse {

constexpr double kPi = 3.14159265;
constexpr double kTwoPi = 6.2831853;

// The maths of the computation. The arguments are only read.
double SafeSqr(const double& x); // the square root; 0 for a negative x
double ArcCos(const double& x);  // 0 or kPi outside -1 .. 1
double Atan2(const double& y, const double& x);
double Log10(const double& x); // exactly 0 for x = 0
double Sinh(const double& x);

// One band as its controls show it. Type is the caption of the type switch ("Parametric", "Low Shelf",
// "High Shelf", "Low Pass", "High Pass", "L-R Low", "L-R High"); anything else is a flat band.
struct BandSettings {
    std::string Type;
    double Freq = 1000;         // Hz
    double Gain = 0;            // dB
    double Bandwidth = 5;       // hundredths of an octave
    double Slope = 1;           // dB/oct, the shelf slope
    double CrossoverSlope = 12; // 12 or 24, the L-R slope
};

class DQ57xxFilterResponse {
public:
    static constexpr std::int16_t BandCount = 5;
    static constexpr std::int16_t PointCount = 256;
    static constexpr std::int32_t SampleRate = 48000;
    static constexpr double LowFrequency = 20.0;
    static constexpr double HighFrequency = 20000.0;

    // The grid is built and every table is zero.
    DQ57xxFilterResponse();

    void BuildFrequencyGrid();
    // Fills band k's three rows from its settings; a k outside 0 .. BandCount-1 does nothing.
    void ComputeBandResponse(std::int16_t k, const BandSettings& band);
    // Fills band k's magnitude row only, with the very values ComputeBandResponse gives it; its phase and
    // delay rows stay as they were. For curves of the magnitude alone, at a third of the cost.
    void ComputeBandMagnitude(std::int16_t k, const BandSettings& band);

    // The grid point's angular frequency (radians per sample) and frequency (Hz).
    double GridOmega(int i) const { return mGridOmega[static_cast<std::size_t>(i)]; }
    double GridFrequency(int i) const { return SampleRate / kTwoPi * GridOmega(i); }

    double BandQ(int k) const { return mBandQ[static_cast<std::size_t>(k)]; }
    double& BandMagnitude(int k, int i) { return mMagnitude[Cell(k, i)]; }
    double& BandPhase(int k, int i) { return mPhase[Cell(k, i)]; }
    double& BandGroupDelay(int k, int i) { return mGroupDelay[Cell(k, i)]; }
    double BandMagnitude(int k, int i) const { return mMagnitude[Cell(k, i)]; }
    double BandPhase(int k, int i) const { return mPhase[Cell(k, i)]; }
    double BandGroupDelay(int k, int i) const { return mGroupDelay[Cell(k, i)]; }

private:
    // As the tables were first sized: one row and one column more than are used.
    static constexpr std::size_t kRows = BandCount + 1;
    static constexpr std::size_t kColumns = PointCount + 1;
    static std::size_t Cell(int k, int i) {
        return static_cast<std::size_t>(k) * kColumns + static_cast<std::size_t>(i);
    }

    std::array<double, kRows> mBandQ{};
    std::array<double, kColumns> mGridOmega{};
    std::array<double, kRows * kColumns> mMagnitude{};
    std::array<double, kRows * kColumns> mPhase{};
    std::array<double, kRows * kColumns> mGroupDelay{};
};

} // namespace filterresponse
