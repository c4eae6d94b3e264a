#include "comm/CFeatureHistory.h"

#include "framework/Global.h"
#include "framework/ObjectWatch.h"

CFeatureHistory::CFeatureHistory() { ObjectWatchInit("CFeatureHistory"); }

CFeatureHistory::~CFeatureHistory() { ObjectWatchTerm("CFeatureHistory"); }

void CFeatureHistory::AddFeature(const std::string& feature, const std::string& minVersion,
                                 const std::string& maxVersion) {
    auto entry = std::make_shared<CFeature>();
    entry->Feature = feature;
    entry->MinVersion = minVersion;
    entry->MaxVersion = maxVersion;
    if (mFeatures.Count() > 0) {
        mFeatures.Add(std::move(entry), feature, 1);
    } else {
        mFeatures.Add(std::move(entry), feature);
    }
}

bool CFeatureHistory::FeatureImplemented(const std::string& feature, const std::string& version) const {
    if (!mFeatures.Contains(feature)) return false;
    const FeatureRef& entry = mFeatures.Item(feature);
    return VersionInRange(version, entry->MinVersion, entry->MaxVersion);
}
