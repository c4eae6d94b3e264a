// Times project generation on the largest design the wizard allows: eight DQ5790 (F00 to F07) and eight
// DQ5705 (T00 to T07) with every channel used (64 microphones, per DQ5790 two mono codecs with their returns
// and a stereo program, eight telephones with their returns, 64 mono external amplifiers, eight stereo
// recorders). The channels are placed by hand as a first fit places them. The standard generator runs on it,
// then the zone generator with 16 zones of four microphones and an amplifier each and both spreadsheets; ten
// runs of each on a fresh workspace, printing the median and the slowest run. Runs offscreen with its settings
// and files in a temporary folder.

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CApplication.h"
#include "app/Global.h"
#include "app/startup/RegisterTemplates.h"
#include "framework/CDocViewFactory.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/system/Folders.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "support/wizard/WizardCatalogue.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CStdProjectWizardBackend.h"
#include "wizard/CZoneProjectWizardBackend.h"
#include "wizard/CZoneSpec.h"

namespace fs = std::filesystem;

namespace {

// Time averages the two middle runs of the sorted list, which is a median only for an even count
// of at least two.
constexpr int kRuns = 10;
using BenchClock = std::chrono::steady_clock;
using DeviceList = IProjectWizardBackend::DeviceList;

// Builds an input or output by setting its fields directly, without going through a wizard page.
// Channel stays 0 for a mono signal; the two sides of a stereo pair pass 1 and 2.
template <typename Spec>
std::shared_ptr<Spec> Signal(const std::string& name, std::int32_t sig, std::int32_t signalClass,
                             std::int16_t channel = 0) {
    auto signal = std::make_shared<Spec>();
    signal->Name = name;
    signal->sig = sig;
    signal->SignalClass = signalClass;
    signal->Channel = channel;
    return signal;
}

// A placement is recorded on both sides: the device holds the input under the channel name, and
// the input holds that name as its mapping. Setting only one of them would leave the design
// contradicting itself.
void PlaceInput(CDeviceSpec& device, const std::shared_ptr<CInputSpec>& input, const std::string& channel) {
    device.AddInput(input, channel);
    input->MappedSignalName = channel;
}

void PlaceOutput(CDeviceSpec& device, const std::shared_ptr<COutputSpec>& output, const std::string& channel) {
    device.AddOutput(output, channel);
    output->MappedSignalName = channel;
}

// The sides refer to each other by key instead of by pointer, so each must have the key it will
// keep before the two are paired.
template <typename Spec>
void Pair(const std::shared_ptr<Spec>& left, const std::shared_ptr<Spec>& right) {
    left->stereoKey = right->Key();
    right->stereoKey = left->Key();
}

// What one run hands to a generator. The standard run uses Devices alone; the zone run also takes
// Zones and the crosspoint Table, whose rows and cells carry the keys of those same zones.
struct Design {
    std::shared_ptr<DeviceList> Devices = std::make_shared<DeviceList>();
    std::shared_ptr<CZoneProjectWizardBackend::ZoneList> Zones = std::make_shared<CZoneProjectWizardBackend::ZoneList>();
    std::shared_ptr<CZoneProjectWizardBackend::ZoneTable> Table =
        std::make_shared<CZoneProjectWizardBackend::ZoneTable>();
};

// Builds the whole design anew on each call, so no run sees signals, devices or zones that an
// earlier generation has touched. The zones must be complete before the table, which is made from
// their keys.
Design LargestDesign() {
    Design design;
    int mic = 0, amp = 0;
    std::vector<std::shared_ptr<CDeviceSpec>> dq5790s;
    for (int d = 0; d < 8; ++d) {
        auto device = mwtest::WizardCatalogueDevice(DQ57xxModel::DQ5790);
        device->SetAddress("F0" + std::to_string(d));
        // Each device carries two zones, alpha for z = 0 and beta for z = 1. Device 3 gets Zone 7
        // and Zone 8.
        for (int z = 0; z < 2; ++z) {
            auto zone = std::make_shared<CZoneSpec>();
            zone->Name = "Zone " + std::to_string(2 * d + z + 1);
            for (int m = 1; m <= 4; ++m) {
                ++mic;
                // The microphone count runs on across the devices, so numbers 5, 10 and so on up
                // to 60 take the wireless values: 12 of the 64.
                const bool wireless = mic % 5 == 0;
                auto input = Signal<CInputSpec>("Mic " + std::to_string(mic), wireless ? 2003 : 2000, wireless ? 2 : 1);
                zone->AddMicrophone(input);
                // Alpha microphones take channels 1 to 4 and beta microphones 5 to 8; for z = 1
                // and m = 3 the channel is 7.
                PlaceInput(*device, input, std::to_string(4 * z + m));
            }
            (z == 0 ? device->MicZoneAlpha : device->MicZoneBeta) = zone;
            (z == 0 ? device->AmpZoneAlpha : device->AmpZoneBeta) = zone;
            zone->AddDevice(device);
            // Zones go in by rising number, and the amplifier loop below depends on it when it
            // fetches them by position.
            design.Zones->Add(zone, zone->Key());
        }
        for (int o = 1; o <= 8; ++o) {
            auto output = Signal<COutputSpec>("Amp " + std::to_string(++amp), 10, 7);
            PlaceOutput(*device, output, std::to_string(o));
            // Only the first two amplifiers of a device belong to a zone, one to each of the two
            // zones just added. For d = 3 they are Amp 25 and Amp 26, and the positions are 7 and
            // 8. The other six are placed on the device without a zone.
            if (o <= 2) design.Zones->Item(2 * d + o)->AddAmplifier(output);
        }
        for (const char* line : {"A", "B"}) {
            // The codec and its return share a name, so it is the complement keys, set in both
            // directions, that tie the input to its output.
            auto codec = Signal<CInputSpec>("Codec " + std::to_string(d) + line, 13, 3);
            auto back = Signal<COutputSpec>("Codec " + std::to_string(d) + line, 13, 3);
            codec->complementKey = back->Key();
            back->complementKey = codec->Key();
            PlaceInput(*device, codec, line);
            PlaceOutput(*device, back, line);
        }
        // The two sides share one sig and class and differ in name and channel; pairing them by
        // key is what makes them one stereo program, on the neighbouring inputs C and D.
        auto left = Signal<CInputSpec>("Program " + std::to_string(d) + " L", 0x40000002, 4, 1);
        auto right = Signal<CInputSpec>("Program " + std::to_string(d) + " R", 0x40000002, 4, 2);
        Pair(left, right);
        PlaceInput(*device, left, "C");
        PlaceInput(*device, right, "D");
        auto recL = Signal<COutputSpec>("Recorder " + std::to_string(d) + " L", 0x40000009, 4, 1);
        auto recR = Signal<COutputSpec>("Recorder " + std::to_string(d) + " R", 0x40000009, 4, 2);
        Pair(recL, recR);
        PlaceOutput(*device, recL, "C");
        PlaceOutput(*device, recR, "D");
        device->LineInputType = 2;
        // Kept aside because the zones and the table need these devices built first, while the
        // device list has to begin with the others. The final order is T00 to T07, then F00 to
        // F07.
        dq5790s.push_back(device);
    }
    // The automatic selection lists the telephone hybrids first.
    for (int d = 0; d < 8; ++d) {
        auto device = mwtest::WizardCatalogueDevice(DQ57xxModel::DQ5705);
        device->SetAddress("T0" + std::to_string(d));
        auto phone = Signal<CInputSpec>("Phone " + std::to_string(d + 1), 1, 5);
        auto back = Signal<COutputSpec>("Phone " + std::to_string(d + 1), 1, 5);
        phone->complementKey = back->Key();
        back->complementKey = phone->Key();
        PlaceInput(*device, phone, "T");
        PlaceOutput(*device, back, "T");
        design.Devices->Add(device, device->Key());
    }
    for (const auto& device : dq5790s) design.Devices->Add(device, device->Key());
    // Fills a full matrix, one row per microphone zone and one cell per amplifier zone: 16 by 16,
    // 256 cells in all.
    for (const auto& micZone : design.Zones->Items()) {
        auto row = std::make_shared<CZoneRow>();
        row->Key = micZone->Key();
        for (const auto& ampZone : design.Zones->Items()) {
            auto cell = std::make_shared<CZoneCrosspoint>();
            // Both loops walk the same list, so comparing pointers finds the diagonal. A zone's
            // own microphones are disabled, muted and at -100 in its own amplifiers; the other 240
            // cells are enabled at -30.
            cell->Enabled = ampZone != micZone;
            cell->Gain = cell->Enabled ? -30 : -100;
            cell->Mute = !cell->Enabled;
            cell->Key = ampZone->Key();
            row->Collection().Add(cell, ampZone->Key());
        }
        design.Table->Add(row, row->Key);
    }
    return design;
}

// Times are in seconds, unlike the milliseconds of the other wizard bench. Devices is the real
// device count of the last run's project.
struct Figures {
    double Median = 0, Slowest = 0;
    int Devices = 0;
};

// Make receives the fresh design and returns a configured backend. Building the design, making the
// backend and handing over the device list all happen before the clock starts, so only the
// generation call is measured.
template <typename Make>
Figures Time(CApplication& app, Make make) {
    std::vector<double> runs;
    Figures figures;
    for (int i = 0; i < kRuns; ++i) {
        Design design = LargestDesign();
        auto backend = make(design);
        backend->SetDeviceCollection(design.Devices);
        backend->SetApplication(GetApplication());
        const auto start = BenchClock::now();
        const auto project = backend->GenerateDevicesAndAttributes("The largest design.");
        runs.push_back(std::chrono::duration<double>(BenchClock::now() - start).count());
        if (!project) {
            std::fprintf(stderr, "generation failed\n");
            std::exit(1);
        }
        // Taken before the workspace is destroyed, while the generated project is still in place.
        figures.Devices = project->DeviceChain(1)->RealDeviceCount();
        // Clears the generated project so that the next run starts on a fresh workspace. Events
        // still waiting are then handled here, between two timings, and do not count towards the
        // next one.
        app.DestroyWorkspace();
        QApplication::processEvents();
    }
    std::sort(runs.begin(), runs.end());
    // With ten sorted runs this is the mean of the fifth and sixth, at indices 4 and 5.
    figures.Median = (runs[kRuns / 2 - 1] + runs[kRuns / 2]) / 2;
    figures.Slowest = runs.back();
    return figures;
}

}  // namespace

const char* const kBenchUsage =
    "usage: wizard_generation_bench\n"
    "Times generating the project of the wizard's largest design.\n";

int main(int argc, char** argv) {
    // A command line answered here ends the program before any folder is created or the
    // environment changed.
    if (const auto answered = platform::AnswerUsage("wizard_generation_bench", argc, argv, kBenchUsage)) return *answered;
    // The process id keeps two benches running at the same time out of each other's files.
    const fs::path scratch = fs::temp_directory_path() / ("wizard_generation_bench-" + std::to_string(::getpid()));
    fs::create_directories(scratch / "config");
    // The settings folders are redirected before the toolkit and the application document exist,
    // so neither starts out on the user's own settings.
    setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
    setenv("XDG_STATE_HOME", (scratch / "state").c_str(), 1);
    // A platform already chosen in the environment is kept, which allows a run on a real display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qapp(argc, argv);
    // Qt can tell the program's folder only once the application object exists, so this has to
    // follow it.
    platform::SetProgramFolder(QCoreApplication::applicationDirPath().toStdString());

    auto factory = std::make_shared<CDocViewFactory>();
    // The templates must be registered before the factory is asked for the application document,
    // which it creates by template and class name.
    RegisterTemplates(*factory);
    factory->CreateDocument("Application", "CApplication");
    auto app = ApplicationDocument();
    app->Create();

    // The design argument goes unused here: Time itself passes on the device list, and this
    // generator is given no zones or table.
    const Figures standard = Time(*app, [](Design&) {
        auto backend = std::make_unique<CStdProjectWizardBackend>();
        backend->SetRouteStereoSeparately(false);
        return backend;
    });
    // Capturing scratch by reference is sound because Time calls the function before it returns.
    // Every run uses the same two report names inside the scratch folder.
    const Figures zones = Time(*app, [&scratch](Design& design) {
        auto backend = std::make_unique<CZoneProjectWizardBackend>();
        backend->SetZoneCollection(design.Zones);
        backend->SetZoneCrosspoints(design.Table);
        backend->CreateZonesReport = backend->CreateRoutingReport = true;
        backend->ZoneTableFileName = (scratch / "gains.xls").string();
        backend->ZoneRoutingFileName = (scratch / "trace.xls").string();
        return backend;
    });
    std::printf("standard generation, %d devices: median %.3f s, slowest %.3f s (%d runs)\n", standard.Devices,
                standard.Median, standard.Slowest, kRuns);
    std::printf("zone generation with both reports, %d devices: median %.3f s, slowest %.3f s (%d runs)\n",
                zones.Devices, zones.Median, zones.Slowest, kRuns);
    // The application is closed and the factory cleaned before the folder goes, since their
    // settings folders lie inside it.
    app->DestroyApplication();
    factory->Clean();
    fs::remove_all(scratch);
    return 0;
}
