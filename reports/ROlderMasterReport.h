#pragma once
// The master report of an older model's document (the DQ3612 mixer, the DQ310 telephone interface): the
// page header with the logo and the title, the company block or the logo, the document title, the identity
// table and the page footer; the model's report adds its sections and sub-reports below the table. The
// device's name is its "Name": these documents have no label attribute.

#include <memory>
#include <string>

#include "framework/IDocument.h"
#include "reports/RMasterReport.h"

class CDataSource;

namespace reports {

struct OlderMasterTitles {
    const char* PageTitle;     // "Tonevale DQ3612 Settings"
    bool SmallPageTitle;       // Arial Black 11.5 rather than 12
    int PageTitleLeft, PageTitleTop, PageTitleWidth, PageTitleHeight;
    int PageHeaderHeight;
    const char* DocTitle;      // "Tonevale DQ3612"
    int DetailHeight;
    int PageFooterHeight;
};

class ROlderMasterReport : public RMasterReport {
public:
    // The document to report. One of another class raises 13 (type mismatch) and the report keeps the one it
    // had.
    void SetDevice(const DocumentRef& device);
    const DocumentRef& Device() const { return mDevice; }
    void SetDocument(const DocumentRef& document) override { SetDevice(document); }

protected:
    explicit ROlderMasterReport(const OlderMasterTitles& titles);
    // Whether the document is of the model this report prints.
    virtual bool Accepts(const IDocument& device) const = 0;

    // The device's store, the project's store and the two names, taken at data initialisation. A device
    // outside a chain or project prints empty names and no company block.
    void CaptureSources();
    // The header block, "DeviceName", "DeviceID", "ReportDate" and "FooterText" of the one record.
    void FillHeaderFields();

    std::shared_ptr<CDataSource> mDeviceStore;
    std::shared_ptr<CDataSource> mProjectStore;
    std::string mChainName, mProjectName;
    std::int16_t mRecord = 0;

private:
    DocumentRef mDevice;
};

// The stored value as a table cell prints it: a null value prints as an empty cell.
vb::Variant OlderStoredCell(const std::shared_ptr<CDataSource>& store, const std::string& key);

} // namespace reports
