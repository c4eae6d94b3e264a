// The response of a filter band against a second, independent evaluation: the band's biquad written as its
// textbook coefficients and evaluated as H(e^jw) with complex numbers, its group delay from the
// coefficients' weighted sums. Also the device tool's own figures at three grid points of each type, the
// grid, the flat bands, and a quarter of the sample rate, where the design divides by zero.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

#include "pages/filterresponse/DQ57xxFilterResponse.h"

namespace {

using filterresponse::BandSettings;
using filterresponse::DQ57xxFilterResponse;

struct ResponseBiquad {
    double b[3];
    double a[3];
};

// The biquad of the band as the design literature writes it, with the slope and bandwidth rules of the
// device: S = L x 1.675 / |G| for the shelves, B / 100 octaves for the parametric band, q = 1 for the pass
// filters and 0.5 or 1/sqrt(2) for the L-R filters.
ResponseBiquad ResponseCoefficients(const BandSettings& s) {
    // The design frequency as the device tool computes it, with 2 pi written 6.2831853.
    const double w0 = s.Freq * 6.2831853 / 48000;
    const double sn = std::sin(w0), cs = std::cos(w0);
    const double A = std::pow(10.0, s.Gain / 40);
    const std::string& t = s.Type;
    if (t == "Parametric") {
        const double alpha = sn * std::sinh(std::log(2.0) / 2 * s.Bandwidth / 100 * w0 / sn);
        return {{1 + alpha * A, -2 * cs, 1 - alpha * A}, {1 + alpha / A, -2 * cs, 1 - alpha / A}};
    }
    if (t == "Low Shelf" || t == "High Shelf") {
        const double S = s.Slope * 1.675 / std::fabs(s.Gain);
        const double root = std::sqrt(std::max(0.0, (A * A + 1) / S - (A - 1) * (A - 1)));
        const double E = sn * root;
        if (t == "Low Shelf")
            return {{A * ((A + 1) - (A - 1) * cs + E), 2 * A * ((A - 1) - (A + 1) * cs),
                     A * ((A + 1) - (A - 1) * cs - E)},
                    {(A + 1) + (A - 1) * cs + E, -2 * ((A - 1) + (A + 1) * cs), (A + 1) + (A - 1) * cs - E}};
        return {{A * ((A + 1) + (A - 1) * cs + E), -2 * A * ((A - 1) + (A + 1) * cs),
                 A * ((A + 1) + (A - 1) * cs - E)},
                {(A + 1) - (A - 1) * cs + E, 2 * ((A - 1) - (A + 1) * cs), (A + 1) - (A - 1) * cs - E}};
    }
    double alpha = 0;
    if (t == "Low Pass" || t == "High Pass")
        alpha = sn * std::sinh(0.5);
    else
        alpha = sn / (2 * (s.CrossoverSlope == 12 ? 0.5 : std::sqrt(0.5)));
    const bool high = t == "High Pass" || t == "L-R High";
    const double g = (high ? 1 + cs : 1 - cs) / 2;
    return {{g, high ? -2 * g : 2 * g, g}, {1 + alpha, -2 * cs, 1 - alpha}};
}

struct ResponsePoint {
    double Magnitude, Phase, Delay;
};

// In extended precision: a narrow notch near 20 Hz has a group delay of thousands of samples, which the
// sums of the coefficients lose in double precision long before the product of the roots does.
ResponsePoint ResponseDirect(const ResponseBiquad& q, double w) {
    using Wide = std::complex<long double>;
    Wide num = 0, den = 0, numN = 0, denN = 0;
    for (int n = 0; n < 3; ++n) {
        const Wide e = std::polar(1.0L, -static_cast<long double>(w) * n);
        num += static_cast<long double>(q.b[n]) * e;
        den += static_cast<long double>(q.a[n]) * e;
        numN += static_cast<long double>(n) * static_cast<long double>(q.b[n]) * e;
        denN += static_cast<long double>(n) * static_cast<long double>(q.a[n]) * e;
    }
    const Wide h = num / den;
    return {static_cast<double>(20 * std::log10(std::abs(h))), static_cast<double>(std::arg(h)),
            static_cast<double>((numN / num).real() - (denN / den).real())};
}

double ResponseWrap(double x) {
    x = std::remainder(x, 2 * std::numbers::pi);
    if (x <= -std::numbers::pi) x += 2 * std::numbers::pi;
    return x;
}

const char* const kResponseTypes[] = {"Parametric", "Low Shelf", "High Shelf", "Low Pass",
                                      "High Pass",  "L-R Low",   "L-R High"};

TEST(FilterResponseTest, EveryBandAgreesWithTheDirectEvaluationOfItsBiquad) {
    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> logFreq(std::log(20.0), std::log(20000.0));
    std::uniform_real_distribution<double> gain(-20, 20), bandwidth(5, 200), unit(0, 1);
    DQ57xxFilterResponse r;
    for (int run = 0; run < 1000; ++run) {
        BandSettings s;
        s.Type = kResponseTypes[run % 7];
        s.Freq = std::exp(logFreq(random));
        s.Gain = gain(random);
        if (s.Gain == 0) s.Gain = 1;
        s.Bandwidth = bandwidth(random);
        // The slope knob runs from 1 to 1.2 x |G|.
        s.Slope = 1 + unit(random) * std::max(0.0, 1.2 * std::fabs(s.Gain) - 1);
        s.CrossoverSlope = unit(random) < 0.5 ? 12 : 24;
        const auto k = static_cast<std::int16_t>(run % 5);
        r.ComputeBandResponse(k, s);
        const ResponseBiquad q = ResponseCoefficients(s);
        const double shift =
            s.Type == std::string("L-R High") && s.CrossoverSlope == 12 ? std::numbers::pi : 0;
        for (int i = 0; i < DQ57xxFilterResponse::PointCount; ++i) {
            const ResponsePoint e = ResponseDirect(q, r.GridOmega(i));
            SCOPED_TRACE(::testing::Message()
                         << s.Type << " f " << s.Freq << " G " << s.Gain << " B " << s.Bandwidth << " L "
                         << s.Slope << " V " << s.CrossoverSlope << " point " << i);
            ASSERT_NEAR(r.BandMagnitude(k, i), e.Magnitude, 1e-6);
            ASSERT_NEAR(ResponseWrap(r.BandPhase(k, i) - (e.Phase - shift)), 0, 1e-6);
            // A notch or peak a few hertz wide near 20 Hz delays by thousands of samples; there the design's
            // own rounding (the angle from an arc cosine of a value near 1) leaves up to some 1e-8 of the
            // value.
            ASSERT_NEAR(r.BandGroupDelay(k, i), e.Delay, std::max(1e-5, 1e-7 * std::fabs(e.Delay)));
        }
    }
}

TEST(FilterResponseTest, TheMagnitudeAloneIsExactlyTheFullComputationsMagnitude) {
    // Every type with real and complex roots (narrow and wide bands, both slopes, cuts and boosts), and a
    // quarter of the sample rate; the flat bands clear the magnitude row and leave the others alone.
    std::mt19937 random(5790);
    std::uniform_real_distribution<double> logFreq(std::log(20.0), std::log(20000.0));
    std::uniform_real_distribution<double> gain(-20, 20), bandwidth(5, 200), unit(0, 1);
    std::vector<BandSettings> bands;
    for (int run = 0; run < 700; ++run) {
        BandSettings s;
        s.Type = kResponseTypes[run % 7];
        s.Freq = run % 50 == 0 ? 12000 : std::exp(logFreq(random));
        s.Gain = gain(random);
        s.Bandwidth = bandwidth(random);
        s.Slope = 1 + unit(random) * std::max(0.0, 1.2 * std::fabs(s.Gain) - 1);
        s.CrossoverSlope = unit(random) < 0.5 ? 12 : 24;
        bands.push_back(s);
    }
    bands.push_back({"Parametric", 1000, 0, 100, 1, 12});
    bands.push_back({"", 1000, 6, 100, 1, 12});
    DQ57xxFilterResponse full, alone;
    for (const BandSettings& s : bands) {
        SCOPED_TRACE(::testing::Message() << s.Type << " f " << s.Freq << " G " << s.Gain << " B " << s.Bandwidth
                                          << " L " << s.Slope << " V " << s.CrossoverSlope);
        full.ComputeBandResponse(1, s);
        alone.ComputeBandResponse(1, {"Low Pass", 300, 0, 5, 1, 12});
        const double phase = alone.BandPhase(1, 100), delay = alone.BandGroupDelay(1, 100);
        alone.ComputeBandMagnitude(1, s);
        for (int i = 0; i < DQ57xxFilterResponse::PointCount; ++i)
            ASSERT_EQ(alone.BandMagnitude(1, i), full.BandMagnitude(1, i)) << "point " << i;
        EXPECT_EQ(alone.BandPhase(1, 100), phase);
        EXPECT_EQ(alone.BandGroupDelay(1, 100), delay);
    }
}

TEST(FilterResponseTest, TheToolsFiguresAtThreeGridPoints) {
    struct Expected {
        double Magnitude, Phase, Delay;
    };
    const struct {
        BandSettings Band;
        Expected At[3];
    } cases[] = {
        {{"Parametric", 1000, 6, 100, 1, 12},
         {{0.0013, 0.0100, -3.8139}, {5.9955, -0.0185, 15.0470}, {0.0062, -0.0218, -0.0237}}},
        {{"Parametric", 10000, 6, 200, 1, 12},
         {{0.0001, 0.0026, -0.9951}, {0.2203, 0.1274, -0.9046}, {4.1103, -0.3147, 0.2082}}},
        {{"Low Shelf", 200, 12, 5, 12, 12},
         {{12.0644, -0.0719, 28.7330}, {-0.2419, -0.1520, -1.3564}, {-0.0005, -0.0061, -0.0066}}},
        {{"Low Shelf", 1000, 12, 5, 1, 12},
         {{11.9605, -0.0583, 21.9698}, {5.9865, -0.3348, 0.0116}, {0.1833, -0.1242, -0.1264}}},
        {{"High Shelf", 4000, -9, 5, 6, 12},
         {{0.0000, -0.0034, 1.2979}, {0.0287, -0.1852, 1.5989}, {-9.0249, -0.1292, -0.1510}}},
        {{"Low Pass", 2000, 0, 5, 1, 12},
         {{0.0004, -0.0104, 3.9589}, {0.7935, -0.6112, 5.9776}, {-42.2717, -3.0499, 0.1004}}},
        {{"High Pass", 100, 0, 5, 1, 12},
         {{-27.8045, 2.9278, 85.8000}, {0.0386, 0.1038, 0.7974}, {0.0001, 0.0045, 0.0049}}},
        {{"L-R Low", 1000, 0, 5, 1, 24},
         {{0.0000, -0.0282, 10.7927}, {-3.0920, -1.5840, 10.7336}, {-54.4180, -3.0799, 0.0670}}},
        {{"L-R High", 1000, 0, 5, 1, 12},
         {{-67.9871, -0.0399, 15.2510}, {-5.9400, -1.5801, 7.5905}, {-0.0165, -3.0544, 0.0944}}},
    };
    const int points[] = {0, 151, 255};
    DQ57xxFilterResponse r;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Band.Type + " " + std::to_string(c.Band.Freq));
        r.ComputeBandResponse(2, c.Band);
        for (int j = 0; j < 3; ++j) {
            const int i = points[j];
            EXPECT_NEAR(r.BandMagnitude(2, i), c.At[j].Magnitude, 1e-4) << "point " << i;
            EXPECT_NEAR(ResponseWrap(r.BandPhase(2, i)), c.At[j].Phase, 1e-4) << "point " << i;
            EXPECT_NEAR(r.BandGroupDelay(2, i), c.At[j].Delay, 1e-4) << "point " << i;
        }
    }
    // The L-R low section of 12 dB/oct is not inverted: the same delay, the phase of the section itself.
    r.ComputeBandResponse(0, {"L-R Low", 1000, 0, 5, 1, 12});
    EXPECT_NEAR(r.BandMagnitude(0, 0), -0.0035, 1e-4);
    EXPECT_NEAR(r.BandPhase(0, 0), -0.0399, 1e-4);
    EXPECT_NEAR(r.BandGroupDelay(0, 0), 15.2510, 1e-4);
}

TEST(FilterResponseTest, TheGridStartsAt20HzAndStepsByATenthOf266Decades) {
    DQ57xxFilterResponse r;
    EXPECT_DOUBLE_EQ(r.GridOmega(0), 2 * 20 * 3.14159265 / 48000);
    for (int i = 1; i < DQ57xxFilterResponse::PointCount; ++i)
        ASSERT_NEAR(r.GridOmega(i) / r.GridOmega(i - 1), std::pow(10.0, 3.0 / 266), 1e-12) << i;
    EXPECT_NEAR(r.GridFrequency(0), 20, 1e-9);
    EXPECT_NEAR(r.GridFrequency(151), 1009.34, 0.01);
    EXPECT_NEAR(r.GridFrequency(255), 15030.376, 0.001);
}

TEST(FilterResponseTest, FlatBandsAndTheQuarterOfTheSampleRate) {
    DQ57xxFilterResponse r;
    auto allZero = [&r](int k) {
        for (int i = 0; i < DQ57xxFilterResponse::PointCount; ++i)
            if (r.BandMagnitude(k, i) != 0 || r.BandPhase(k, i) != 0 || r.BandGroupDelay(k, i) != 0)
                return false;
        return true;
    };
    // A band that held a response before: the flat one overwrites it.
    for (const char* type : {"Parametric", "Low Shelf", "High Shelf", "", "Notch"}) {
        r.ComputeBandResponse(1, {"Low Pass", 300, 0, 5, 1, 12});
        ASSERT_FALSE(allZero(1));
        r.ComputeBandResponse(
            1, {type, 3000, std::string(type).empty() || type[0] == 'N' ? 6.0 : 0.0, 80, 4, 12});
        EXPECT_TRUE(allZero(1)) << type;
    }
    // At 12000 Hz the cosine is about 1.8e-9 and the L-R pole term divides by zero; every value stays finite.
    for (const char* type : kResponseTypes)
        for (double v : {12.0, 24.0})
            for (double g : {-20.0, 20.0}) {
                r.ComputeBandResponse(3, {type, 12000, g, 200, 24, v});
                for (int i = 0; i < DQ57xxFilterResponse::PointCount; ++i) {
                    ASSERT_TRUE(std::isfinite(r.BandMagnitude(3, i))) << type << " " << v << " " << i;
                    ASSERT_TRUE(std::isfinite(r.BandPhase(3, i))) << type << " " << v << " " << i;
                    ASSERT_TRUE(std::isfinite(r.BandGroupDelay(3, i))) << type << " " << v << " " << i;
                }
            }
    // A pass band's q is rewritten by its design; the L-R filters keep theirs.
    r.ComputeBandResponse(4, {"L-R High", 500, 0, 5, 1, 12});
    EXPECT_EQ(r.BandQ(4), 0.5);
    r.ComputeBandResponse(4, {"L-R Low", 500, 0, 5, 1, 24});
    EXPECT_DOUBLE_EQ(r.BandQ(4), std::sqrt(2.0) / 2);
    r.ComputeBandResponse(4, {"High Pass", 500, 0, 5, 1, 24});
    EXPECT_EQ(r.BandQ(4), 1.0);
}

TEST(FilterResponseTest, TheMathsAtTheirEdges) {
    using namespace filterresponse;
    EXPECT_EQ(SafeSqr(-4), 0);
    EXPECT_EQ(SafeSqr(9), 3);
    EXPECT_EQ(ArcCos(1.0000001), 0);
    EXPECT_EQ(ArcCos(-1), kPi);
    EXPECT_EQ(ArcCos(std::numeric_limits<double>::infinity()), 0);
    EXPECT_NEAR(ArcCos(0.5), std::acos(0.5), 1e-15);
    EXPECT_EQ(Atan2(0, 0), 0);
    EXPECT_EQ(Atan2(-1, 0), -kPi / 2);
    EXPECT_EQ(Atan2(1, 0), kPi / 2);
    EXPECT_EQ(Atan2(0, -1), kPi);
    EXPECT_NEAR(Atan2(1, -1), 3 * kPi / 4, 1e-9);
    EXPECT_NEAR(Atan2(-1, -1), -3 * kPi / 4, 1e-9);
    EXPECT_EQ(Log10(0), 0);
    EXPECT_NEAR(Log10(1000), 3, 1e-15);
    EXPECT_NEAR(Sinh(0.5), std::sinh(0.5), 1e-15);
}

} // namespace
