#pragma once
// The project generator of a design with sound-reinforcement zones: everything the standard generator makes,
// with the zone routing instead of the standard one (microphones reach amplifiers only through the zone gain
// matrix), the expansion-bus channels of each microphone zone mixed into the submixes of the amplifier zones,
// bus outputs and submixes named after the zones, and on request two spreadsheets: the zone gain matrix and
// the trace of every zone amplifier back to its sources.
//
// A run that cannot finish destroys the project it made and says why; a report that cannot be written is
// told about in a box of its own, and the project is returned all the same.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/Collection.h"
#include "wizard/CrosspointRules.h"
#include "wizard/IProjectWizardBackend.h"

class CDeviceChain;
class CZoneRow;
class CZoneSpec;
class CZoneCrosspoint;

class CZoneProjectWizardBackend : public IProjectWizardBackend {
public:
    using ZoneList = vb::Collection<std::shared_ptr<CZoneSpec>>;
    using ZoneTable = vb::Collection<std::shared_ptr<CZoneRow>>;

    const std::shared_ptr<ZoneList>& ZoneCollection() const { return mZones; }
    void SetZoneCollection(std::shared_ptr<ZoneList> zones) { mZones = std::move(zones); }
    const std::shared_ptr<ZoneTable>& ZoneCrosspoints() const { return mTable; }
    void SetZoneCrosspoints(std::shared_ptr<ZoneTable> table) { mTable = std::move(table); }
    bool CreateZonesReport = false;
    std::string ZoneTableFileName;
    bool CreateRoutingReport = false;
    std::string ZoneRoutingFileName;

    std::shared_ptr<CProject> GenerateDevicesAndAttributes(const std::string& summary) override;
    void GenerateMacros(const DocumentRef& device, CDeviceSpec& spec, const DeviceList& devices) override;

    // The highest submix-return number of a bus group: 1 for "P", 2 for "W" to "Z", else 0.
    static std::int16_t MaxSubMixNumber(const std::string& busLetter);

    // The two reports; false with the reason when the file was not written.
    bool WriteZoneGainReport(const std::string& fileName, std::string& reason);
    bool WriteZoneRoutingReport(const std::string& fileName, const std::shared_ptr<CDeviceChain>& chain,
                                std::string& reason);

private:
    std::string MissingInputs() const override;
    void FinishDevice(const DocumentRef& device, CDeviceSpec& spec) override;
    void FinishChain(generation::ProjectBuild& build) override;
    void SetInputCrosspoints(const DocumentRef& device, CDeviceSpec& spec, const std::string& channel,
                             const CInputSpec* input) override;
    void SetZoneMicCrosspoints(const crosspoints::Row& row);
    void SetFreeMicCrosspoints(const DocumentRef& device, CDeviceSpec& spec, const std::string& channel) override;
    bool RoutesSubMix(const std::string& title) const override;
    std::string SubMixLabel(const std::string& title) const override;
    void SetBusOutputLabels(const DocumentRef& device, CDeviceSpec& spec);
    void SetZoneBusCrosspoints(const DocumentRef& device, CDeviceSpec& spec);
    void SetStereoBusCrosspoints(const DocumentRef& device, CDeviceSpec& spec, const DeviceList& devices);
    static void RefreshBusOutputLabels(const DocumentRef& device);
    // The cell of a microphone zone and an amplifier zone; nothing when the table has none for the pair.
    std::shared_ptr<CZoneCrosspoint> Cell(const CZoneSpec& micZone, const CZoneSpec& ampZone) const;

    std::shared_ptr<ZoneList> mZones;
    std::shared_ptr<ZoneTable> mTable;
};
