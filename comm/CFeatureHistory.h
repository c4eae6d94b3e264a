#pragma once
// The features a model knows, each with the firmware versions that have it. Names are keys without regard to
// case; the feature added last comes first.

#include <cstdint>
#include <memory>
#include <string>

#include "comm/CFeature.h"
#include "platform/runtime/Collection.h"

class CFeatureHistory {
public:
    using FeatureRef = std::shared_ptr<CFeature>;

    CFeatureHistory();
    ~CFeatureHistory();
    CFeatureHistory(const CFeatureHistory&) = delete;
    CFeatureHistory& operator=(const CFeatureHistory&) = delete;

    std::int16_t Count() const { return static_cast<std::int16_t>(mFeatures.Count()); }
    // A name already in the table, in any case, raises 457.
    void AddFeature(const std::string& feature, const std::string& minVersion, const std::string& maxVersion);
    // A position outside the table raises 9, an unknown name 5.
    FeatureRef GetFeature(int position) const { return mFeatures.Item(position); }
    FeatureRef GetFeature(const std::string& feature) const { return mFeatures.Item(feature); }
    // Never fails: an unknown feature is not implemented.
    bool FeatureImplemented(const std::string& feature, const std::string& version) const;

private:
    vb::Collection<FeatureRef> mFeatures;
};
