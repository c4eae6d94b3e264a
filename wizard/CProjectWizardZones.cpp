// Sound-reinforcement zones and the zone crosspoint table: zones made by hand or from the room's external
// amplifiers and microphones, and the table kept in step with them so the gains and mutes the user set
// survive as long as their zones do.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/CZoneSpec.h"
#include "wizard/LogicalStringCompare.h"

namespace {

// Caps both the amplifier zones made automatically and, less one for the presenter zone, the zones
// that wired microphones are dealt to.
constexpr int kZoneLimit = 16;

const char* const kTooManyAmplifierZones =
    "No more than 16 amplifier zones may exist in a system.  Since you currently have more than 16 amplifier "
    "channels defined,\r\nonly 16 amplifier zones were created.\r\n\r\nTo change amplifier assignments in zones, "
    "select Manually Define Sound Reinforcement Zones.";
const char* const kNoAmplifierZone =
    "Only external mono amplifiers can be used for sound reinforcement.\r\nNo external mono amplifiers were "
    "selected, so no zones were created.\r\n\r\nYou can either add external mono amplifiers to have zones "
    "automatically\r\ndefined, or manually define the zones yourself.";
// The zone page's own text for the limit the gain grid and the zone mapper rely on.
const char* const kTooManyMicrophoneZones = "No more than 16 zones in a project may contain microphones.";

// Type 2004 counts whatever its class. AutoSelectZones asks this before it tests for class 1, so a
// class 1 input of type 2004 goes to the presenter zone and is not dealt out among the amplifier
// zones.
bool IsPresenterMicrophone(const CInputSpec& input) { return input.IsClass(2) || input.IsType(2004); }

}  // namespace

// Sets all three fields together: enabled gives gain -30 and unmuted, disabled gives -100 and
// muted. ZoneUpdated passes false where row and column are the same zone, so a zone's microphones
// start out muted in its own amplifiers.
void CProjectWizard::ResetZoneCrosspoint(CZoneCrosspoint& crosspoint, bool Enabled) {
    crosspoint.Gain = Enabled ? -30 : -100;
    crosspoint.Mute = !Enabled;
    crosspoint.Enabled = Enabled;
}

// The row is the zone whose microphones are heard, the column the zone whose amplifiers play them.
// Null means that the pair has no cell, which the getters below turn into a default and the
// setters into no action.
std::shared_ptr<CZoneCrosspoint> CProjectWizard::FindZoneCrosspoint(const std::string& rowKey,
                                                                    const std::string& columnKey) {
    if (!mZoneCrosspoints.Contains(rowKey)) return nullptr;
    auto& cells = mZoneCrosspoints.Item(rowKey)->Collection();
    return cells.Contains(columnKey) ? cells.Item(columnKey) : nullptr;
}

// A missing cell reads as 0, which a cell can hold too, so the result does not tell whether the
// cell exists.
std::int16_t CProjectWizard::zoneGain(const std::string& rowKey, const std::string& columnKey) {
    const auto cell = FindZoneCrosspoint(rowKey, columnKey);
    return cell ? cell->Gain : 0;
}

// The setters do not create cells: a value for a pair without one is dropped. Cells come from
// ZoneUpdated alone.
void CProjectWizard::SetZoneGain(const std::string& rowKey, const std::string& columnKey, std::int16_t value) {
    if (const auto cell = FindZoneCrosspoint(rowKey, columnKey)) cell->Gain = value;
}

bool CProjectWizard::zoneMute(const std::string& rowKey, const std::string& columnKey) {
    const auto cell = FindZoneCrosspoint(rowKey, columnKey);
    return cell && cell->Mute;
}

void CProjectWizard::SetZoneMute(const std::string& rowKey, const std::string& columnKey, bool value) {
    if (const auto cell = FindZoneCrosspoint(rowKey, columnKey)) cell->Mute = value;
}

// A missing cell reads as disabled, and through zoneMute as not muted.
bool CProjectWizard::zoneEnabled(const std::string& rowKey, const std::string& columnKey) {
    const auto cell = FindZoneCrosspoint(rowKey, columnKey);
    return cell && cell->Enabled;
}

// Changes the flag alone; gain and mute stay as they are, unlike in ResetZoneCrosspoint.
void CProjectWizard::SetZoneEnabled(const std::string& rowKey, const std::string& columnKey, bool value) {
    if (const auto cell = FindZoneCrosspoint(rowKey, columnKey)) cell->Enabled = value;
}

// To be called after a zone's microphones or amplifiers change. The first part brings the zone's
// own row into line, the second its column in the rows of the other zones. A repeated call without
// a change in between adds nothing and resets nothing.
void CProjectWizard::ZoneUpdated(const std::shared_ptr<CZoneSpec>& zone) {
    const std::string& key = zone->Key();
    const bool hasMics = zone->Microphones().Count() > 0;
    const bool hasAmp = zone->Amplifiers().Count() > 0;
    // A missing row or a cell already there is skipped: the cells the user edited are kept as they are.
    if (mZoneCrosspoints.Contains(key)) {
        auto& row = mZoneCrosspoints.Item(key)->Collection();
        // Only an empty row is filled. An amplifier zone that comes later gets its cell in this
        // row from the column part of its own update.
        if (hasMics && row.Count() == 0) {
            for (const auto& z : UserZoneList.Items()) {
                if (z->Amplifiers().Count() == 0 || row.Contains(z->Key())) continue;
                auto cell = std::make_shared<CZoneCrosspoint>();
                ResetZoneCrosspoint(*cell, z->Key() != key);
                cell->Key = z->Key();
                row.Add(cell, z->Key());
            }
        } else if (!hasMics) {
            // The row is emptied but stays in the table, because an update skips a zone without a
            // row and could not fill it again.
            row.Clear();
        }
    }
    // This loop meets the zone itself as well; the test for an existing column keeps the cell that
    // the first part may just have made.
    for (const auto& z : UserZoneList.Items()) {
        if (!mZoneCrosspoints.Contains(z->Key())) continue;
        auto& row = mZoneCrosspoints.Item(z->Key())->Collection();
        if (hasAmp) {
            if (z->Microphones().Count() == 0 || row.Contains(key)) continue;
            auto cell = std::make_shared<CZoneCrosspoint>();
            ResetZoneCrosspoint(*cell, z->Key() != key);
            cell->Key = key;
            row.Add(cell, key);
        }
    }
    // Once the zone's last amplifier is gone its column leaves every row, and the gains set there
    // go with it.
    if (!hasAmp)
        for (const auto& row : mZoneCrosspoints.Items())
            if (row->Collection().Contains(key)) row->Collection().Remove(key);
}

// An existing row is left alone with its cells. The row has to be there before ZoneUpdated can put
// cells in it.
void CProjectWizard::AddZoneRow(const CZoneSpec& zone) {
    if (mZoneCrosspoints.Contains(zone.Key())) return;
    auto row = std::make_shared<CZoneRow>();
    row->Key = zone.Key();
    mZoneCrosspoints.Add(row, zone.Key());
}

void CProjectWizard::RemoveZoneRow(const CZoneSpec& zone) {
    if (mZoneCrosspoints.Contains(zone.Key())) mZoneCrosspoints.Remove(zone.Key());
}

// Makes the zone and an empty row under the same key. Cells appear only when the caller has put in
// signals and calls ZoneUpdated.
std::shared_ptr<CZoneSpec> CProjectWizard::AddZone(const std::string& Name) {
    auto zone = std::make_shared<CZoneSpec>();
    zone->Name = Name;
    UserZoneList.Add(zone, zone->Key());
    AddZoneRow(*zone);
    UpdateZoneCounts();
    return zone;
}

// Counts afresh from the list; a zone with both microphones and amplifiers counts in both totals.
void CProjectWizard::UpdateZoneCounts() {
    MicZoneCount = AmpZoneCount = 0;
    for (const auto& zone : UserZoneList.Items()) {
        if (zone->Microphones().Count() > 0) ++MicZoneCount;
        if (zone->Amplifiers().Count() > 0) ++AmpZoneCount;
    }
}

// The loop ends straight after the removal, as it is walking the list it has just changed. An
// unknown key removes nothing.
void CProjectWizard::DeleteZone(const std::string& key) {
    for (const auto& zone : UserZoneList.Items()) {
        if (zone->Key() != key) continue;
        // Cells other rows hold for it stay; the next automatic pass clears them.
        RemoveZoneRow(*zone);
        UserZoneList.Remove(zone->Key());
        break;
    }
    UpdateZoneCounts();
}

// Neither the crosspoint table nor the zone counts are brought up to date here; that takes
// ZoneUpdated and UpdateZoneCounts.
void CProjectWizard::RemoveInputFromAllZones(const std::string& key) {
    for (const auto& zone : UserZoneList.Items())
        if (zone->FindInputByKey(key)) zone->RemoveMicrophone(key);
}

void CProjectWizard::RemoveOutputFromAllZones(const std::string& key) {
    for (const auto& zone : UserZoneList.Items())
        if (zone->FindOutputByKey(key)) zone->Amplifiers().Remove(key);
}

void CProjectWizard::ClearAllZones() {
    UserZoneList.Clear();
    mZoneCrosspoints.Clear();
}

// A cell is stale when no zone has its key, when that zone has no amplifiers, or when the zone's
// first amplifier is no longer among the user's outputs. Indices start at 1.
void CProjectWizard::RemoveStaleCrosspoints() {
    for (const auto& row : mZoneCrosspoints.Items()) {
        auto& cells = row->Collection();
        for (int i = 1; i <= cells.Count(); ++i) {
            const std::string& key = cells.Item(i)->Key;
            bool stale = true;
            for (const auto& zone : UserZoneList.Items()) {
                if (zone->Key() != key) continue;
                stale = zone->Amplifiers().Count() == 0 ||
                        !UserOutputList.Contains(zone->Amplifiers().Item(1)->Key());
                break;
            }
            if (stale) {
                cells.Remove(i);  // one per row and call
                break;
            }
        }
    }
}

bool CProjectWizard::ZoneNameExists(const std::string& name) const {
    for (const auto& zone : UserZoneList.Items())
        if (zone->Name == name) return true;
    return false;
}

// The zone is known by its contents, not its name: no amplifiers, at least one microphone, and
// presenter microphones only. AutoSelectZones must therefore look for it before it clears the
// microphones.
std::shared_ptr<CZoneSpec> CProjectWizard::FindPresenterZone() {
    for (const auto& zone : UserZoneList.Items()) {
        if (zone->Amplifiers().Count() > 0 || zone->Microphones().Count() == 0) continue;
        bool presenterOnly = true;
        for (const auto& mic : zone->Microphones().Items()) presenterOnly = presenterOnly && IsPresenterMicrophone(*mic);
        if (presenterOnly) return zone;
    }
    return nullptr;
}

// False does not mean that nothing was done: zones may have been made and filled, with Message
// naming the limit met. When several limits apply, the last message set is the one returned.
bool CProjectWizard::AutoSelectZones(std::string& Message) {
    bool result = true;
    Message.clear();

    std::vector<std::shared_ptr<COutputSpec>> amplifiers;
    for (const auto& output : UserOutputList.Items()) {
        if (!output->IsClass(7) || !output->IsMono()) continue;
        if (static_cast<int>(amplifiers.size()) < kZoneLimit) {
            amplifiers.push_back(output);
        } else {
            result = false;
            Message = kTooManyAmplifierZones;
        }
    }

    RemoveStaleCrosspoints();
    auto presenter = FindPresenterZone();
    const bool presenterFound = presenter != nullptr;

    // Removing a zone moves the next one to the same index, so i advances only past a zone that is
    // kept.
    for (int i = 1; i <= UserZoneList.Count();) {
        const auto zone = UserZoneList.Item(i);
        if (zone != presenter && zone->Amplifiers().Count() == 0) {
            RemoveZoneRow(*zone);
            UserZoneList.Remove(i);
        } else {
            ++i;
        }
    }

    // The number runs on from one amplifier to the next and skips names in use: with "Zone 1" and
    // "Zone 3" present, two new zones become "Zone 2" and "Zone 4".
    int n = 1;
    for (const auto& amplifier : amplifiers) {
        // An amplifier that already has a zone keeps it, and with it the zone's name and
        // crosspoints.
        if (FindZoneByOutputKey(amplifier->Key())) continue;
        while (ZoneNameExists("Zone " + std::to_string(n))) ++n;
        const auto zone = AddZone("Zone " + std::to_string(n));
        zone->AddAmplifier(amplifier);
        ZoneUpdated(zone);
        ++n;
    }

    // Taken before the loop below can add a presenter zone, which must not count as an amplifier
    // zone.
    const int ampZones = UserZoneList.Count() - (presenterFound ? 1 : 0);

    // ZoneUpdated is deliberately not called here: it would empty the rows of zones without
    // microphones and lose the user's gains before the microphones are dealt out again.
    for (const auto& zone : UserZoneList.Items()) zone->Microphones().Clear();

    std::vector<std::shared_ptr<CInputSpec>> wired;
    for (const auto& input : UserInputList.Items()) {
        if (IsPresenterMicrophone(*input)) {
            if (!presenter) presenter = AddZone("Presenter");
            presenter->AddMicrophone(input);
            ZoneUpdated(presenter);
        } else if (input->IsClass(1)) {
            auto at = wired.begin();
            while (at != wired.end() &&
                   ((*at)->sig > input->sig || ((*at)->sig == input->sig && LogicalCompare(input->Name, (*at)->Name) >= 0)))
                ++at;
            // Keeps the list sorted by sig, highest first, then by name; equal names stay in input
            // order.
            wired.insert(at, input);
        }
    }

    if (ampZones <= 0) {
        result = false;
        Message = kNoAmplifierZone;
    } else {
        const int m = static_cast<int>(wired.size());
        int zonesToFill = ampZones;
        // With presenter microphones in a zone of their own, a wired microphone in every one of 16 amplifier
        // zones would make a 17th microphone zone, past what the gain grid and the zone mapper hold.
        if (presenter && presenter->Microphones().Count() > 0 && std::min(ampZones, m) > kZoneLimit - 1) {
            zonesToFill = kZoneLimit - 1;
            result = false;
            Message = kTooManyMicrophoneZones;
        }
        // Eight microphones over three zones give q = 2 and r = 2, so the zones get 3, 3 and 2.
        // With at least as many zones as microphones each takes one until they run out.
        // zonesToFill is at least 1 here, so the division is sound.
        const int q = zonesToFill < m ? m / zonesToFill : 1;
        const int r = zonesToFill < m ? m % zonesToFill : 0;
        int filled = 0;
        std::size_t next = 0;
        for (const auto& zone : UserZoneList.Items()) {
            if (zone == presenter) continue;
            if (filled == zonesToFill || next == wired.size()) break;
            const int share = q + (filled < r ? 1 : 0);
            for (int k = 0; k < share && next < wired.size(); ++k) {
                zone->AddMicrophone(wired[next++]);
                // The first microphone fills an empty row with every amplifier zone, as all of
                // those exist by now; further calls for the zone find the cells in place.
                ZoneUpdated(zone);
            }
            ++filled;
        }
    }

    // AddZone counted each new zone before its signals went in, so the totals are taken again.
    UpdateZoneCounts();
    return result;
}
