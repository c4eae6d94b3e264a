#pragma once
// A string with two tags, for keyed collections.

#include <string>

#include "platform/runtime/Variant.h"

class CString : public vb::CObject {
public:
    CString();
    ~CString() override;
    std::string ClassName() const override { return "CString"; }

    std::string Value;
    std::string Tag;
    std::string Tag2;
};
