#pragma once
// The header block every master report shares: the company block of the project above the document, the
// names of the project and chain, the date of the report and the footer that names the document.

#include <string>

#include "platform/runtime/DateTime.h"

class CDataSource;

namespace platform {
class ActiveReport;
}

namespace reports {

enum class MasterKind { Project, Chain, Device };

struct MasterHeaderNames {
    std::string ProjectName;
    std::string ChainName;
    std::string DeviceName;  // a device report's own name (the DQ57xx reports use "DeviceLabel")
    std::string Address;
};

// Adds "CompanyName", "ContactInfo1" to "ContactInfo4", "ProjectName", "ChainName", "ReportDate" and
// "FooterText".
void AddMasterHeaderFields(platform::ActiveReport& report);

// "hh:mm:ss AMPM, mmm d yyyy" with English month names, whatever the locale.
std::string ReportDateText(const vb::DateTime& when);

std::string MasterFooterText(MasterKind kind, const MasterHeaderNames& names);

// Fills the header fields. An empty "CompanyName" (or no project store) shows the picture "imgLogo" and leaves
// the contact lines empty, whatever they hold; otherwise the contact lines print and the picture hides.
void FillMasterHeader(platform::ActiveReport& report, const CDataSource* projectStore, MasterKind kind,
                      const MasterHeaderNames& names, const vb::DateTime& when);

} // namespace reports
