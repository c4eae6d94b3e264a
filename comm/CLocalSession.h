#pragma once
// The session "Local": the serial and TCP/IP transports of this computer. The communications root creates it
// on its first CreateTransports or Autoscan; its routing is that of every session.

#include "comm/CSessionDocument.h"

class CLocalSession : public CSessionDocument {
public:
    CLocalSession();
    ~CLocalSession() override;

    std::string ClassName() const override { return "CLocalSession"; }

    // Probes serial ports 1 to 4 and the single TCP/IP transport; True when a serial port was found.
    virtual bool Autoscan();
    // Creates or refreshes the transports of the enabled ports and of the phone-book entries marked for
    // autoscan; True when any transport was made. Quiet skips ports that cannot be opened without a message.
    virtual bool CreateTransports(bool quiet);
};
