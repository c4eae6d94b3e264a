#pragma once
// A stand-in page for a tab whose page class is not built: a page form of a given class name and size.

#include <string>

#include "framework/SubViewForm.h"

namespace mwtest {

class FTabStandIn : public SubViewForm {
    Q_OBJECT

public:
    explicit FTabStandIn(const std::string& className, double width = 3000, double height = 2000)
        : SubViewForm("Stand-in") {
        SetName(className);
        Move(0, 0, width, height);
    }
};

} // namespace mwtest
