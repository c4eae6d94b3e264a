// The zone generator's two spreadsheets: the zone gain matrix, from the design alone, and the routing trace,
// which reads back the generated devices.

#include "wizard/CZoneProjectWizardBackend.h"

#include "comm/IDevice.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/IAttributeStore.h"
#include "platform/runtime/VBError.h"
#include "project/CDeviceChain.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CExcelFile.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CZoneSpec.h"
#include "wizard/GenerationSupport.h"
#include "wizard/MacroGeneration.h"

namespace {

// The first pair are the value kinds passed to WriteValue, so kText goes with a string and kNumber
// with a numeric variant. The second set are alignment codes.
constexpr std::int32_t kText = 2, kNumber = 1;
constexpr std::int32_t kLeft = 1, kCentred = 2, kRight = 3;
constexpr std::int32_t kTelephoneInputs = 0x20001;

// The font number as the cell's attribute byte holds it.
constexpr std::int32_t Font(int n) { return n * 64; }

// Callers come here with a code that is not zero. The number is kept beside the standard text; a
// code 9999 without a text would give "Error 9999."
std::string FileErrorText(std::int16_t code) {
    const char* text = vb::StandardErrorText(code);
    return text && *text ? std::string(text) + " (error " + std::to_string(code) + ")."
                         : "Error " + std::to_string(code) + ".";
}

// Run this before any cell is written. The order of the four SetFont calls gives the font numbers
// that Text and Number take: 0 regular, 1 bold, 2 small, 3 for headings. Moving one of these calls
// changes the look of cells throughout both reports.
void CommonSettings(CExcelFile& sheet) {
    sheet.SetPrintGridLines(true);
    for (std::int32_t margin : {40, 38, 39, 41}) sheet.SetMargin(margin, 0.5);
    sheet.SetDefaultRowHeight(14);
    sheet.SetFont("Arial", 10, 0);
    sheet.SetFont("Arial", 10, 1);
    sheet.SetFont("Arial", 8, 0);
    sheet.SetFont("Arial", 10, 5);
}

// The font goes in as its plain number and is shifted here, so font 3 reaches the sheet as 192.
// Passing an already shifted value would shift it twice.
void Text(CExcelFile& sheet, int font, std::int32_t alignment, std::int32_t row, std::int32_t column,
          const std::string& text) {
    sheet.WriteValue(kText, Font(font), alignment, 0, row, column, text, 0);
}

void Number(CExcelFile& sheet, int font, std::int32_t alignment, std::int32_t row, std::int32_t column,
            const vb::Variant& value) {
    sheet.WriteValue(kNumber, Font(font), alignment, 0, row, column, value, 0);
}

// Closing can fail too, and then the report counts as not written, even though each earlier step
// went through.
bool Finish(CExcelFile& sheet, std::string& reason) {
    if (const std::int16_t code = sheet.CloseFile()) {
        reason = FileErrorText(code);
        return false;
    }
    return true;
}

using DeviceList = IProjectWizardBackend::DeviceList;

// The first device in list order that holds the key gives the label. Without a device list, or for
// a signal on no device, the result is empty and the caller writes an empty cell.
std::string InputDeviceLabel(const DeviceList* devices, const std::string& key) {
    if (!devices) return {};
    for (const auto& spec : devices->Items())
        if (spec->FindInputCollectionByKey(key)) return generation::DeviceLabel(spec->Name, spec->Address());
    return {};
}

std::string OutputDeviceLabel(const DeviceList* devices, const std::string& key) {
    if (!devices) return {};
    for (const auto& spec : devices->Items())
        if (spec->FindOutputCollectionByKey(key)) return generation::DeviceLabel(spec->Name, spec->Address());
    return {};
}

std::string Attribute(IAttributeStore& store, const std::string& key) { return vb::CStr(store.GetValue(key)); }

std::string DocumentLabel(IDevice& device) { return generation::DeviceLabel(device.FriendlyName(), device.Address()); }

}  // namespace

// Builds the matrix in three passes over the same zone list: row headings, column headings, then
// the cells. No positions are stored between the passes, so each one has to count rows from 8 or
// columns from 5 by the same rules, or gains end up beside the wrong names.
bool CZoneProjectWizardBackend::WriteZoneGainReport(const std::string& fileName, std::string& reason) {
    CExcelFile sheet;
    if (const std::int16_t code = sheet.CreateFile(fileName)) {
        reason = FileErrorText(code);
        return false;
    }
    CommonSettings(sheet);
    sheet.SetColumnWidth(2, 2, 14);
    Text(sheet, 0, kLeft, 1, 1, "This report gives an overview of the zone microphone to zone amplifier gain matrix.");
    Text(sheet, 0, kLeft, 2, 1,
         "Bold text indicates an unmuted crosspoint, regular text indicates a muted crosspoint.");
    Text(sheet, 3, kLeft, 7, 1, "Zone");
    Text(sheet, 3, kLeft, 7, 2, "Mic");
    Text(sheet, 3, kLeft, 7, 3, "Device");
    Text(sheet, 3, kRight, 4, 4, "Device");
    Text(sheet, 3, kRight, 5, 4, "Output");
    Text(sheet, 3, kRight, 6, 4, "Zone");

    const DeviceList* devices = DeviceCollection().get();
    // A generator without a zone list still gives a sheet with its headings, and that counts as
    // success.
    const auto zones = mZones ? mZones->Items() : std::vector<std::shared_ptr<CZoneSpec>>{};
    std::int32_t row = 8;
    for (const auto& zone : zones) {
        // The cell pass skips zones without microphones as well; the two tests must stay alike.
        if (zone->Microphones().Count() == 0) continue;
        Text(sheet, 0, kLeft, row, 1, zone->Name);
        for (const auto& mic : zone->Microphones().Items()) {
            Text(sheet, 0, kLeft, row, 2, mic->Name);
            Text(sheet, 2, kLeft, row, 3, InputDeviceLabel(devices, mic->Key()));
            ++row;
        }
        // Leaves an empty row between zones. With zones of 2 and 3 microphones, the first takes
        // rows 8 and 9, row 10 stays empty and the second takes rows 11 to 13.
        ++row;
    }
    // Columns have no gap between zones, unlike the rows: each amplifier takes the next one.
    std::int32_t column = 5;
    for (const auto& zone : zones) {
        for (const auto& amp : zone->Amplifiers().Items()) {
            Text(sheet, 0, kCentred, 6, column, zone->Name);
            Text(sheet, 0, kCentred, 5, column, amp->MappedSignalName);
            Text(sheet, 2, kCentred, 4, column, OutputDeviceLabel(devices, amp->Key()));
            ++column;
        }
    }
    std::int32_t firstRow = 8;
    for (const auto& micZone : zones) {
        const int mics = micZone->Microphones().Count();
        if (mics == 0) continue;
        column = 5;
        for (const auto& ampZone : zones) {
            const int amps = ampZone->Amplifiers().Count();
            if (amps == 0) continue;
            // The table holds one cell for a pair of zones, so a single lookup serves all the
            // microphones of the zone.
            const auto cell = Cell(*micZone, *ampZone);
            for (int i = 0; i < mics; ++i) {
                // A pair without a cell and a pair whose cell is disabled look the same in the
                // sheet. A muted crosspoint still shows its gain, in the regular font instead of
                // the bold one.
                if (cell && cell->Enabled)
                    Number(sheet, cell->Mute ? 0 : 1, kCentred, firstRow + i, column, vb::Integer(cell->Gain));
                else
                    Text(sheet, 0, kCentred, firstRow + i, column, "--");
            }
            // Steps over as many columns as the heading pass gave this zone: with 2 amplifiers in
            // the first zone, the next one starts at column 7.
            column += amps;
        }
        // The added 1 is the empty row of the heading pass.
        firstRow += mics + 1;
    }
    return Finish(sheet, reason);
}

// Works from attributes stored in the generated devices, so the crosspoints, gains and labels must
// have been set before it runs. The design is used to find which device and channel each signal
// sits on.
bool CZoneProjectWizardBackend::WriteZoneRoutingReport(const std::string& fileName,
                                                       const std::shared_ptr<CDeviceChain>& chain,
                                                       std::string& reason) {
    // Tested before CreateFile, so a run without a chain does not touch the file.
    if (!chain) {
        reason = "There is no device chain to trace.";
        return false;
    }
    CExcelFile sheet;
    if (const std::int16_t code = sheet.CreateFile(fileName)) {
        reason = FileErrorText(code);
        return false;
    }
    CommonSettings(sheet);
    for (const auto& [column, width] : {std::pair{1, 40}, {4, 40}, {7, 34}, {10, 34}, {13, 40}})
        sheet.SetColumnWidth(column, column, width);
    for (int column : {2, 5, 8, 11}) sheet.SetColumnWidth(column, column, 2);
    for (int column : {3, 6, 9, 12}) sheet.SetColumnWidth(column, column, 5);
    Text(sheet, 0, kLeft, 1, 1,
         "This report traces zone amplifier outputs back to their source inputs and indicates the gain applied at "
         "each stage of the routing.");
    Text(sheet, 0, kLeft, 2, 1,
         "Follow columns to the right and rows down to trace back through a particular submix.  Bold text "
         "indicates a physical input or output.");
    Text(sheet, 3, kLeft, 4, 1, "Zone : Amplifier");
    // Each stage of the trace has a gain column and a signal column: 3 and 4 for what enters the
    // amplifier, 6 and 7 for what enters the submix, 9 and 10 for the sending device, 12 and 13
    // for that device's inputs.
    for (int c : {3, 6, 9, 12}) {
        Text(sheet, 3, kLeft, 4, c, "Gain");
        Text(sheet, 3, kLeft, 4, c + 1, "Signal");
    }

    const auto zones = mZones ? mZones->Items() : std::vector<std::shared_ptr<CZoneSpec>>{};
    // Gives "Hall : " for an input of a zone named Hall, and nothing for an input that belongs to
    // no zone.
    auto zonePrefix = [&zones](const std::string& key) {
        for (const auto& zone : zones)
            if (zone->FindInputByKey(key)) return zone->Name + " : ";
        return std::string();
    };
    const auto documents = chain->Devices();
    // One row counter runs through the whole trace, and traceInputs below advances it by
    // reference.
    std::int32_t row = 5;
    for (const auto& zone : zones) {
        for (const auto& amp : zone->Amplifiers().Items()) {
            std::shared_ptr<CDeviceSpec> spec;
            // The zone refers to its devices weakly, so one that no longer exists is passed over.
            // The device wanted is the one that holds this amplifier.
            for (const auto& served : zone->Devices().Items()) {
                const auto candidate = served.lock();
                if (candidate && candidate->FindOutputCollectionByKey(amp->Key())) {
                    spec = candidate;
                    break;
                }
            }
            DocumentRef document;
            if (spec) {
                // A spec has no link to its generated document, so the two are matched by name and
                // address together. The engine test also matters later, where the engine is used
                // without another check.
                for (const auto& candidate : documents) {
                    auto* device = generation::DeviceOf(candidate);
                    if (device && generation::EngineOf(candidate) && device->FriendlyName() == spec->Name &&
                        device->Address() == spec->Address()) {
                        document = candidate;
                        break;
                    }
                }
            }
            auto* store = generation::StoreOf(document);
            auto* device = generation::DeviceOf(document);
            // An amplifier that cannot be traced leaves an empty row, and the report goes on with
            // the next one.
            if (!spec || !store || !device) {
                ++row;
                continue;
            }
            const std::string out = amp->MappedSignalName;
            const std::string label = DocumentLabel(*device);
            // The row is not advanced here, so the first source stands beside its amplifier.
            Text(sheet, 1, kLeft, row, 1, zone->Name + " : " + amp->Name + " (" + label + " Output " + out + ")");
            // Stage 1: the device's own inputs straight to the amplifier.
            for (auto* list : {&spec->MicInputs(), &spec->LineInputs(), &spec->TelInputs()}) {
                for (const auto& slot : list->Items()) {
                    const auto input = generation::SignalOf<CInputSpec>(*slot);
                    if (!input) continue;
                    const std::string ch = generation::ChannelOf(*slot);
                    if (!macros::CrosspointOpen(document, ch, out)) continue;
                    // Attribute keys name the source first and the destination second: channel "1"
                    // into output "A" is read from "Matrix1AGain".
                    Number(sheet, 0, kLeft, row, 3, store->GetValue("Matrix" + ch + out + "Gain"));
                    Text(sheet, 1, kLeft, row, 4,
                         zonePrefix(input->Key()) + input->Name + " (" +
                             generation::DeviceLabel(spec->Name, spec->Address()) + " Input " + ch + ")");
                    ++row;
                }
            }
            // Stage 1, the submixes, and behind each the bus inputs and the devices that feed them.
            const std::string ownSlot = generation::LastOne(device->Address());
            const bool ownPhones = generation::EngineOf(document)->Signals(kTelephoneInputs)->Count() > 0;
            for (const std::string letter : {"P", "W", "X", "Y", "Z"}) {
                // The upper limit is included: "P" gives PM0 and PM1, "W" gives WM0 to WM2.
                for (int j = 0; j <= MaxSubMixNumber(letter); ++j) {
                    const std::string subMix = letter + "M" + std::to_string(j);
                    if (!macros::CrosspointOpen(document, subMix, out)) continue;
                    Number(sheet, 0, kLeft, row, 3, store->GetValue("Matrix" + subMix + out + "Gain"));
                    Text(sheet, 0, kLeft, row, 4,
                         Attribute(*store, "SubMix" + subMix + "Label") + " (" + label + " Input " + subMix + ")");
                    // Each stage starts one row below the one it feeds. If a submix is the first
                    // source of an amplifier at row 5, its first bus is at row 6, the sending
                    // device at row 7 and that device's first input at row 8.
                    ++row;
                    for (int k = 0; k <= 7; ++k) {
                        const std::string slotNumber = std::to_string(k);
                        // The device's own slot is passed over on "P" when it has telephone
                        // inputs, and on the other letters when it has none. With own slot 3 and
                        // no telephone inputs, WB3 is skipped and PB3 is still looked at.
                        if (slotNumber == ownSlot && (letter == "P" ? ownPhones : !ownPhones)) continue;
                        const std::string bus = letter + "B" + slotNumber;
                        if (!macros::CrosspointOpen(document, bus, subMix)) continue;
                        Number(sheet, 0, kLeft, row, 6, store->GetValue("Matrix" + bus + subMix + "Gain"));
                        Text(sheet, 0, kLeft, row, 7,
                             Attribute(*store, "DQBus" + bus + "Label") + " (" + label + " Input " + bus + ")");
                        ++row;
                        // The device that fills the slot: of that number, and one that sends on this bus.
                        DocumentRef sender;
                        for (const auto& candidate : documents) {
                            auto* asDevice = generation::DeviceOf(candidate);
                            if (asDevice && generation::LastOne(asDevice->Address()) == slotNumber &&
                                generation::TransmitsOn(asDevice->Address(), letter)) {
                                sender = candidate;
                                break;
                            }
                        }
                        auto* senderDevice = generation::DeviceOf(sender);
                        auto* senderStore = generation::StoreOf(sender);
                        // The bus row is already written, so a slot without a sender keeps its
                        // line and the trace simply ends there.
                        if (!senderDevice || !senderStore) continue;
                        // Searched among all devices of the design, not just those of this zone,
                        // because the sender may serve another one.
                        std::shared_ptr<CDeviceSpec> senderSpec;
                        if (const auto* all = DeviceCollection().get())
                            for (const auto& candidate : all->Items())
                                if (candidate->Address() == senderDevice->Address() &&
                                    candidate->Name == senderDevice->FriendlyName()) {
                                    senderSpec = candidate;
                                    break;
                                }
                        if (!senderSpec) continue;
                        // Goes by the inputs the device can have, not by those in use: telephone
                        // inputs for "P", microphone inputs for the other letters.
                        const bool feeds = letter == "P" ? senderSpec->MaxTelInputs() > 0 : senderSpec->MaxMicInputs() > 0;
                        if (!feeds) continue;
                        const std::string senderLabel = DocumentLabel(*senderDevice);
                        // The link between sender and bus slot is written as 0; no attribute is
                        // read for it.
                        Number(sheet, 0, kLeft, row, 9, vb::Integer(0));
                        Text(sheet, 0, kLeft, row, 10,
                             Attribute(*senderStore, "Output" + letter + "Label") + " (" + senderLabel + " Output " +
                                 letter + ")");
                        ++row;
                        // Lists the sender's inputs that are open to its bus output, which is
                        // named by the bare letter, as in "Matrix2WGain". Names come from the
                        // sender's stored labels, not from the design. Free slots are skipped.
                        auto traceInputs = [&](CDeviceSpec::SlotList& list, bool withZone) {
                            for (const auto& slot : list.Items()) {
                                const auto input = generation::SignalOf<CInputSpec>(*slot);
                                if (!input) continue;
                                const std::string ch = generation::ChannelOf(*slot);
                                if (!macros::CrosspointOpen(sender, ch, letter)) continue;
                                Number(sheet, 0, kLeft, row, 12, senderStore->GetValue("Matrix" + ch + letter + "Gain"));
                                Text(sheet, 1, kLeft, row, 13,
                                     (withZone ? zonePrefix(input->Key()) : std::string()) +
                                         Attribute(*senderStore, "Input" + ch + "Label") + " (" + senderLabel +
                                         " Input " + ch + ")");
                                ++row;
                            }
                        };
                        if (letter == "P")
                            traceInputs(senderSpec->TelInputs(), false);
                        else
                            traceInputs(senderSpec->MicInputs(), true);
                        // Line inputs can feed either kind of bus, so they are traced for every
                        // letter, after the telephone or microphone inputs.
                        traceInputs(senderSpec->LineInputs(), false);
                    }
                }
            }
            // Leaves an empty row after the last source. An amplifier without sources has just its
            // own line, and this moves past it so that the next one does not overwrite it.
            ++row;
        }
    }
    return Finish(sheet, reason);
}
