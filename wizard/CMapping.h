#pragma once
// One channel slot of a device: the channel's name and the signal placed on it. The signal is held by
// reference (never copied), and a free slot holds Nothing.

#include <memory>

#include "platform/runtime/Variant.h"

class CMapping : public vb::CObject {
public:
    std::string ClassName() const override { return "CMapping"; }

    vb::Variant FirstObject;
    vb::Variant SecondObject{vb::ObjectRef()};

    bool IsFree() const { return SecondObject.IsObject() && !SecondObject.GetObject(); }
    // The same channel value and the same signal object.
    std::shared_ptr<CMapping> Copy() const;
};
