#pragma once
// One firmware feature of a model: the range of firmware versions that have it. An empty bound is open.

#include <string>

#include "platform/runtime/Variant.h"

class CFeature : public vb::CObject {
public:
    std::string ClassName() const override { return "CFeature"; }

    // The feature's name, also its key in the table.
    std::string Feature;
    std::string MinVersion;
    std::string MaxVersion;
};
