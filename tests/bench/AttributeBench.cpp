// Times the hottest paths of the attribute model in a store the size of the largest device document:
// case-insensitive look-ups by name, and value changes that raise the full chain of events.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/IAttributeStore.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/runtime/Strings.h"

namespace {

constexpr int kAttributes = 3674;
constexpr int kLookups = 1000000;
constexpr int kChanges = 100000;

using Clock = std::chrono::steady_clock;

// Walks the store in a scattered order, so the look-ups do not ride on the cache of the previous one.
std::size_t Scattered(int i) { return static_cast<std::size_t>(i) * 7919u % kAttributes; }

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Names shaped like a device document's: channel settings and matrix crosspoints.
std::vector<std::string> AttributeNames() {
    std::vector<std::string> names;
    const char* settings[] = {"InputGain", "InputMute", "PhantomPower", "FilterFreq", "FilterGain", "GateHold"};
    for (int i = 0; names.size() < static_cast<std::size_t>(kAttributes); ++i) {
        if (i < 600)
            names.push_back(std::string(settings[i % 6]) + std::to_string(i / 6 + 1));
        else
            names.push_back("MatrixGain" + std::to_string((i - 600) / 48 + 1) + "_" + std::to_string((i - 600) % 48 + 1));
    }
    return names;
}

} // namespace

const char* const kBenchUsage =
    "usage: attribute_bench\n"
    "Times look-ups and changes in the attribute model of the largest device document.\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("attribute_bench", argc, argv, kBenchUsage)) return *answered;
    auto names = AttributeNames();
    IAttributeStore store;
    store.Create(nullptr);
    auto buildStart = Clock::now();
    for (const auto& name : names) store.Add(name, vb::Integer(0), CAttribute::kHardware | CAttribute::kSaved, name);
    double buildMs = MillisecondsSince(buildStart);

    // Look-ups in another case than the names were added with, spread over the whole store.
    std::vector<std::string> upper;
    for (const auto& name : names) upper.push_back(vb::UCase(name));
    auto& source = *store.Store();
    long long found = 0;
    auto lookupStart = Clock::now();
    for (int i = 0; i < kLookups; ++i) found += source.GetAttribute(upper[Scattered(i)]) != nullptr;
    double lookupMs = MillisecondsSince(lookupStart);

    // The owner and a view listen, as in the program: BeforeDataChanged, DataChanged and UpdateFinished.
    long long events = 0;
    vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped before(
        store.BeforeDataChanged, [&](const std::string&, const vb::Variant&, const auto&) { ++events; });
    vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped after(
        store.DataChanged, [&](const std::string&, const vb::Variant&, const auto&) { ++events; });
    vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped view(
        source.UpdateFinished, [&](const std::string&, const vb::Variant&, const auto&) { ++events; });
    auto changeStart = Clock::now();
    for (int i = 0; i < kChanges; ++i)
        store.SetControlValue(names[Scattered(i)], vb::Integer(static_cast<std::int16_t>(i % 100 + 1)));
    double changeMs = MillisecondsSince(changeStart);

    std::printf("store of %d attributes built in %.2f ms\n", kAttributes, buildMs);
    std::printf("%d case-insensitive look-ups: %.1f ms (%.0f ns each, %lld found)\n", kLookups, lookupMs,
                lookupMs * 1e6 / kLookups, found);
    std::printf("%d value changes with events: %.1f ms (%.0f ns each, %lld handler calls)\n", kChanges, changeMs,
                changeMs * 1e6 / kChanges, events);
    store.Destroy();
    return found == kLookups ? 0 : 1;
}
