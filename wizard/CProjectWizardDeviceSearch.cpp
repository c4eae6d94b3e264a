// Automatic device selection: the device-combination table read from the program folder, and the search
// for the cheapest or smallest combination that covers the design, by channel counts alone or, with zones,
// by mapping each candidate in turn. Also the free and missing channels of a selection made by hand.

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/Folders.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/DeviceComboRecord.h"

namespace {

// What a model offers when the user picks devices by hand.
struct ModelCapacity {
    // These figures serve UpdateInputOutputCounts; the automatic search takes its channel counts
    // from the table records instead.
    const char* Name;
    std::uint8_t Mic, Line, Tel, Headset, LineOut;
};
const ModelCapacity kModelCapacities[] = {
    {"DQ5790", 8, 4, 0, 0, 12}, {"DQ5746e", 4, 4, 0, 1, 8}, {"DQ5746", 4, 4, 1, 0, 8},
    {"DQ5713", 1, 2, 1, 0, 3},  {"DQ5712", 1, 2, 0, 0, 3},  {"DQ5705", 0, 0, 1, 0, 0},
};

using ComboPrecedes = bool (*)(const CDeviceCombo&, const CDeviceCombo&);

bool CheaperCombo(const CDeviceCombo& a, const CDeviceCombo& b) { return a.Price < b.Price; }
// The price decides only between equal device counts: 2 devices at 900 come before 2 at 1000, and
// both come before 3 at 500.
bool SmallerCombo(const CDeviceCombo& a, const CDeviceCombo& b) {
    return a.NumDevices < b.NumDevices || (a.NumDevices == b.NumDevices && a.Price < b.Price);
}

// The partition scheme decides the order of equal records, so it is kept as it stands.
void QuickSortCombos(std::vector<CDeviceCombo>& combos, int low, int high, ComboPrecedes precedes) {
    // The pivot is a copy because the swaps below move records about, and a reference could end up
    // showing another record.
    const CDeviceCombo pivot = combos[static_cast<std::size_t>((low + high) / 2)];
    int i = low, j = high;
    // Records equal to the pivot stop both scans and are swapped too, so equal records can change
    // places. Stepping both indexes after a swap ends the loop even when i and j meet on one
    // record.
    while (i <= j) {
        while (i < high && precedes(combos[i], pivot)) ++i;
        while (j > low && precedes(pivot, combos[j])) --j;
        if (i > j) break;
        std::swap(combos[i], combos[j]);
        ++i;
        --j;
    }
    // By now j is below i. A record between them, if there is one, already stands in its place and
    // belongs to neither part.
    if (low < j) QuickSortCombos(combos, low, j, precedes);
    if (i < high) QuickSortCombos(combos, i, high, precedes);
}

}  // namespace

std::filesystem::path CProjectWizard::DeviceComboFilePath() { return platform::ProgramFolder() / "mwprjwiz.dat"; }

// Replaces DeviceCombos only after every whole record has been read; on a failure the table held
// before stays in use.
bool CProjectWizard::ReadDeviceCombos() {
    std::ifstream file;
    if (!OpenComboFile(DeviceComboFilePath(), file)) return false;
    file.seekg(0, std::ios::end);
    // A failed tellg gives -1, which the length test below turns into a count of 0 and so into a
    // failed read.
    const auto length = static_cast<std::streamoff>(file.tellg());
    file.seekg(0, std::ios::beg);
    // Whole records only: a trailing piece is no record, or it would read as a zero-priced, empty one that
    // the cost search takes first.
    const auto count = length > 0 ? static_cast<std::size_t>(length) / kDeviceComboRecordSize : 0;
    std::vector<CDeviceCombo> combos;
    combos.reserve(count);
    DeviceComboRecord record{};
    for (std::size_t i = 0; i < count; ++i) {
        if (!file.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(record.size()))) break;
        combos.push_back(ReadDeviceComboRecord(record));
    }
    CloseComboFile(file);
    // A read that breaks off early leaves fewer records than counted, and an empty file leaves
    // none; neither may replace the table.
    if (combos.empty() || combos.size() != count) return false;
    DeviceCombos = std::move(combos);
    return true;
}

// ComboFileNumber is 1 while the file is open and 0 otherwise. The close at the start resets it,
// so a failed open leaves 0.
bool CProjectWizard::OpenComboFile(const std::filesystem::path& path, std::ifstream& file) {
    CloseComboFile(file);
    file.open(path, std::ios::binary);
    if (!file.is_open()) return false;
    ComboFileNumber = 1;
    return true;
}

void CProjectWizard::CloseComboFile(std::ifstream& file) {
    if (file.is_open()) file.close();
    ComboFileNumber = 0;
}

// Compares one record with the model's counters, so CountInputsAndOutputs, and with zones
// UpdateZoneCounts, must have run before.
bool CProjectWizard::ComboCovers(const CDeviceCombo& r, bool withZones) const {
    if (r.NumPhoneIFs < NumTelInputs || r.NumMicIns < NumMicInputs || r.NumHeadsetIFs < NumIPTelInputs ||
        r.NumLineOuts < NumLineOutputs || r.NumAmpOuts < NumSpkrOutputs)
        return false;
    // Microphone inputs left over serve line inputs.
    const int spareLine = r.NumLineIns + (r.NumMicIns > NumMicInputs ? r.NumMicIns - NumMicInputs : 0);
    // With 8 microphone inputs of which 5 are needed and 4 line inputs, spareLine is 4 + 3 = 7.
    // Records with a DQ5746e are passed over, as CreateComboDevices has no step that would build
    // one.
    if (spareLine < NumLineInputs || r.Num5746e != 0) return false;
    return !withZones || (r.NumMicZones >= MicZoneCount && r.NumSpeakerZones >= AmpZoneCount);
}

// Returns how many more line outputs the design needs than were asked for, or 0 if the chosen
// record has room. With 3 amplifier outputs and one DQ5746 the surplus is 2; 7 line outputs plus 2
// make 9, too many for a record with 8, so the result is 2.
int CProjectWizard::AmplifierSurplus(const CDeviceCombo& best, int lineOutputs) const {
    // Internal amplifiers beyond one per DQ5746 run on line outputs.
    const int surplus = NumSpkrOutputs - best.Num5746 - best.Num5746e;
    if (NumSpkrOutputs > 0 && surplus > 0 && lineOutputs + surplus > best.NumLineOuts) return surplus;
    return 0;
}

void CProjectWizard::GetFreeCounts(const CDeviceCombo& r, std::int16_t& FreeMicInputs, std::int16_t& FreeLineInputs,
                                   std::int16_t& FreeOutputs, std::int16_t& FreePhoneInputs) const {
    FreeCounts(r.NumMicIns, r.NumLineIns, r.NumLineOuts, r.NumPhoneIFs, FreeMicInputs, FreeLineInputs, FreeOutputs,
               FreePhoneInputs);
}

// On plain numbers: a selection made by hand can offer more channels than a table record's byte holds.
void CProjectWizard::FreeCounts(int micIns, int lineIns, int lineOuts, int phoneIFs, std::int16_t& FreeMicInputs,
                                std::int16_t& FreeLineInputs, std::int16_t& FreeOutputs,
                                std::int16_t& FreePhoneInputs) const {
    // A negative count is a number of missing channels. With 4 microphone inputs for 6 microphones
    // the result is -2, and that shortage is not taken from the line inputs as well; only a
    // microphone surplus is carried over to them.
    FreeMicInputs = static_cast<std::int16_t>(micIns - NumMicInputs);
    FreeLineInputs =
        static_cast<std::int16_t>(lineIns + (micIns > NumMicInputs ? micIns - NumMicInputs : 0) - NumLineInputs);
    FreeOutputs = static_cast<std::int16_t>(lineOuts - NumLineOutputs);
    FreePhoneInputs = static_cast<std::int16_t>(phoneIFs - NumTelInputs);
}

void CProjectWizard::AddDeviceToSelection(List<CDeviceSpec>& selection, const std::shared_ptr<CDeviceSpec>& device) {
    selection.Add(device, device->Key());
}

void CProjectWizard::CreateComboDevices(const CDeviceCombo& combo, List<CDeviceSpec>& selection) const {
    // The order the IDs are handed out in afterwards.
    for (int i = 0; i < combo.Num5705; ++i) AddDeviceToSelection(selection, CreateDQ5705());
    for (int i = 0; i < combo.Num5712; ++i) AddDeviceToSelection(selection, CreateDQ5712());
    for (int i = 0; i < combo.Num5713; ++i) AddDeviceToSelection(selection, CreateDQ5713());
    for (int i = 0; i < combo.Num5746; ++i) AddDeviceToSelection(selection, CreateDQ5746());
    for (int i = 0; i < combo.Num5790; ++i) AddDeviceToSelection(selection, CreateDQ5790());
}

// High is the index of the last record, not the count. An empty list gives -1, and the test keeps
// that from reaching the sort, which reads its pivot at once.
void CProjectWizard::SortCombosByCost(std::vector<CDeviceCombo>& combos, int Low, int High) {
    if (Low < High) QuickSortCombos(combos, Low, High, CheaperCombo);
}

void CProjectWizard::SortCombosByRackSpace(std::vector<CDeviceCombo>& combos, int Low, int High) {
    if (Low < High) QuickSortCombos(combos, Low, High, SmallerCombo);
}

bool CProjectWizard::AutoSelectDevices(List<CDeviceSpec>& AutoSelectedDevices, std::int16_t& FreeMicInputs,
                                       std::int16_t& FreeLineInputs, std::int16_t& FreeOutputs,
                                       std::int16_t& FreePhoneInputs, std::int32_t& ErrorCode) {
    if (mMappingType != 1)
        return SearchCombos(AutoSelectedDevices, FreeMicInputs, FreeLineInputs, FreeOutputs, FreePhoneInputs,
                            ErrorCode);
    // The counters are derived from the zones; recounting them first keeps a stale count from deciding.
    UpdateZoneCounts();
    // Without a zone on each side there is nothing to map, and the out parameters stay untouched.
    if (MicZoneCount < 1 || AmpZoneCount < 1) return false;
    return SearchCombosWithZones(AutoSelectedDevices, FreeMicInputs, FreeLineInputs, FreeOutputs, FreePhoneInputs,
                                 ErrorCode);
}

// Covers the design by channel counts alone, in one pass over the table. A price or device count
// of 0 in best stands for nothing found yet, and the first of equally good records is kept.
bool CProjectWizard::SearchCombos(List<CDeviceSpec>& AutoSelectedDevices, std::int16_t& FreeMicInputs,
                                  std::int16_t& FreeLineInputs, std::int16_t& FreeOutputs,
                                  std::int16_t& FreePhoneInputs, std::int32_t& ErrorCode) {
    ErrorCode = 0;
    CountInputsAndOutputs();
    CDeviceCombo best;
    const auto pass = [&] {
        for (const auto& r : DeviceCombos) {
            if (!ComboCovers(r, false)) continue;
            if (SearchType == 0 && (best.Price == 0 || r.Price < best.Price)) best = r;
            if (SearchType == 1 && (best.NumDevices == 0 || r.NumDevices < best.NumDevices)) best = r;
        }
    };
    pass();
    // The first choice may lack line outputs for its surplus amplifiers. The need is raised by
    // that surplus and the table searched once more from the start. The raised NumLineOutputs
    // stays set, so the free outputs below already allow for those amplifiers.
    if (const int surplus = AmplifierSurplus(best, NumLineOutputs)) {
        NumLineOutputs = static_cast<std::int16_t>(NumLineOutputs + surplus);
        best.Price = 0;
        best.NumDevices = 0;
        pass();
    }
    if (best.NumDevices == 0) return false;
    CreateComboDevices(best, AutoSelectedDevices);
    GetFreeCounts(best, FreeMicInputs, FreeLineInputs, FreeOutputs, FreePhoneInputs);
    return true;
}

// Tries the covering records in order of price or size and takes the first whose devices
// AutoMapSignals can map. The mapper works on UserDeviceList, so each candidate's devices are put
// in there; on success they stay, mapped, in place of the user's own.
bool CProjectWizard::SearchCombosWithZones(List<CDeviceSpec>& AutoSelectedDevices, std::int16_t& FreeMicInputs,
                                           std::int16_t& FreeLineInputs, std::int16_t& FreeOutputs,
                                           std::int16_t& FreePhoneInputs, std::int32_t& ErrorCode) {
    CountInputsAndOutputs();
    UpdateZoneCounts();
    const int recountedLineOutputs = NumLineOutputs;
    const auto usersDevices = UserDeviceList.Items();
    // Every way out without a selection gives the user's devices back, unmapped: the connect page maps anew.
    const auto noSelection = [&] {
        // Runs twice because it reaches only the devices now in the list: first it clears the
        // signals a candidate holds, then the slots of the user's devices once they are back.
        RemoveAllMappings();
        UserDeviceList.Clear();
        for (const auto& device : usersDevices) UserDeviceList.Add(device, device->Key());
        RemoveAllMappings();
        AutoSelectedDevices.Clear();
        return false;
    };

    int need = recountedLineOutputs;
    CDeviceCombo best;
    LastCandidatesTried = 0;
    for (;;) {
        NumLineOutputs = static_cast<std::int16_t>(need);
        std::vector<CDeviceCombo> candidates;
        for (const auto& r : DeviceCombos)
            if (ComboCovers(r, true)) candidates.push_back(r);
        const int high = static_cast<int>(candidates.size()) - 1;
        if (SearchType == 0) SortCombosByCost(candidates, 0, high);
        if (SearchType == 1) SortCombosByRackSpace(candidates, 0, high);
        bool mapped = false;
        for (const auto& c : candidates) {
            ++LastCandidatesTried;
            AutoSelectedDevices.Clear();
            CreateComboDevices(c, AutoSelectedDevices);
            UserDeviceList.Clear();
            for (const auto& device : AutoSelectedDevices.Items()) UserDeviceList.Add(device, device->Key());
            // Code 3 is the one failure that ZoneMappingOptions decides on: 0 gives up at once, 1
            // sets routing style 1 and goes on with the next candidate, 2 sets style 2 and maps
            // the same candidate again. After other failures the next candidate is tried.
            bool ok = AutoMapSignals(ErrorCode);
            if (!ok && ErrorCode == 3) {
                if (ZoneMappingOptions == 0) return noSelection();
                if (ZoneMappingOptions == 1) {
                    RoutingStyleCode = 1;
                    continue;
                }
                if (ZoneMappingOptions == 2) {
                    RoutingStyleCode = 2;
                    // The failed attempt may have filled some slots, and the second one has to
                    // start from empty devices.
                    for (const auto& device : UserDeviceList.Items()) device->RemoveAllInputsAndOutputs();
                    ok = AutoMapSignals(ErrorCode);
                }
            }
            if (ok) {
                best = c;
                mapped = true;
                break;
            }
        }
        if (!mapped) {
            if (candidates.empty()) ErrorCode = 1;  // nothing covers the design: signals are left over
            return noSelection();
        }
        // Each pass needs the recounted outputs plus the surplus of the record chosen last; that need only
        // grows, so the passes end.
        const int surplus = AmplifierSurplus(best, recountedLineOutputs);
        // With 7 recounted outputs and a surplus of 2, the need rises from 7 to 9. If the next
        // choice has a surplus of 1, its 8 are already within the 9 and the loop ends. A raised
        // need that no record meets ends without a selection, though an earlier pass had one.
        if (surplus == 0 || recountedLineOutputs + surplus <= need) break;
        need = recountedLineOutputs + surplus;
    }
    GetFreeCounts(best, FreeMicInputs, FreeLineInputs, FreeOutputs, FreePhoneInputs);
    return true;
}

// Adds up the channels of the devices in the user's list; a device whose name is not in the table
// adds nothing.
void CProjectWizard::UpdateInputOutputCounts(std::int16_t& FreeMicInputs, std::int16_t& FreeLineInputs,
                                             std::int16_t& FreeOutputs, std::int16_t& FreePhones) {
    CountInputsAndOutputs();
    int mic = 0, line = 0, tel = 0, headset = 0, lineOut = 0;
    for (const auto& device : UserDeviceList.Items()) {
        for (const auto& row : kModelCapacities) {
            if (device->Name != row.Name) continue;  // exact names
            mic += row.Mic;
            line += row.Line;
            tel += row.Tel;
            headset += row.Headset;
            lineOut += row.LineOut;
            break;
        }
    }
    (void)headset;  // IP handset inputs have no free count
    FreeCounts(mic, line, lineOut, tel, FreeMicInputs, FreeLineInputs, FreeOutputs, FreePhones);
}

// Positions count from 1, as in the list itself, so 0 can mean that the catalogue has no device of
// that name.
std::int16_t CProjectWizard::FindDeviceIndex(const CDeviceSpec& dev) const {
    for (int i = 1; i <= AddDeviceList.Count(); ++i)
        if (AddDeviceList.Item(i)->Name == dev.Name) return static_cast<std::int16_t>(i);
    return 0;
}
