#pragma once
// One host of the TCP/IP phone book: a name, a host name or address, a port (a text, never checked or
// converted here) and whether the host takes part in autoscan and settings transfer. The key is made new
// with each entry object and never stored: an entry loaded from the file gets a new one at every load.

#include <string>

#include "platform/runtime/Variant.h"

class CPhonebookEntry : public vb::CObject {
public:
    CPhonebookEntry();
    ~CPhonebookEntry() override;
    CPhonebookEntry(const CPhonebookEntry&) = delete;
    CPhonebookEntry& operator=(const CPhonebookEntry&) = delete;

    std::string ClassName() const override { return "CPhonebookEntry"; }

    const std::string& Key() const { return mKey; }

    std::string Name;
    std::string Hostname;
    std::string port;
    bool Autoscan = false;

private:
    std::string mKey;
};
