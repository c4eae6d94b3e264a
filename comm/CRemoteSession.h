#pragma once
// The session "Remote". The factory can create it by class name; the program itself never does.

#include "comm/CSessionDocument.h"

class CRemoteSession : public CSessionDocument {
public:
    CRemoteSession();
    ~CRemoteSession() override;

    std::string ClassName() const override { return "CRemoteSession"; }
};
