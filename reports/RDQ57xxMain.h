#pragma once
// The report of one DQ57xx device: title block, identity, current settings, logic, macros, presets and, on
// request, one settings section per stored user preset.
//
// Preset sections replay their preset into the device document; the live settings saved at report start
// come back on every way out of the run (its end, a failure, the report released before its end), values,
// device values and the changed flag alike.

#include <string>

#include "reports/RDQ57xxSubReport.h"
#include "reports/RMasterReport.h"

class CDataSource;
class IDQ57xx;
class IDevice;

namespace reports {

class RDQ57xxSettings;

class RDQ57xxMain : public RMasterReport {
public:
    RDQ57xxMain();
    ~RDQ57xxMain() override;

    // Whether the document is a device this report prints.
    static bool Prints(const DocumentRef& document);
    void SetDocument(const DocumentRef& document) override { Device = document; }
    DocumentRef Device;

    // The logic, macro and preset lists of the device, in the order the report wires them.
    static const std::vector<DQ57xxSubReportRow>& ListRows();
    // The height of a preset section's control, by which their tops keep the presets' order.
    static constexpr int kPresetSectionHeight = 90;

protected:
    void DataInitialize() override;
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void ReportEnd() override;
    void ReportFailed() override;
    // A new settings section; the current settings' and every preset's.
    virtual std::shared_ptr<RDQ57xxSettings> NewSettingsSection() const;

private:
    void RestoreLiveSettings() noexcept;
    IDQ57xx* Engine() const;
    IDevice* DeviceBase() const;

    std::shared_ptr<CDataSource> mStore;
    std::shared_ptr<CDataSource> mProjectStore;
    std::string mChainName, mProjectName;
    bool mLiveSettingsSaved = false;
    std::int16_t mRecord = 0;
};

} // namespace reports
