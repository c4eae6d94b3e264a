#pragma once
// The TCP/IP phone book as the communications side uses it: the hosts that autoscan and the phone-book form
// list. The application document keeps it and its file; the communications side reaches it through
// deviceapp::Phonebook.

#include <memory>
#include <string>

#include "comm/CPhonebookEntry.h"
#include "platform/runtime/Collection.h"

class IPhonebook {
public:
    using PhonebookEntries = vb::Collection<std::shared_ptr<CPhonebookEntry>>;

    virtual ~IPhonebook() = default;

    virtual PhonebookEntries& Phonebook() = 0;
    // Replaces the phone book by the file's entries. False with the reason in errorText and the phone book
    // as it was.
    virtual bool LoadPhonebook(std::string& errorText) = 0;
    // Whether the phone-book file is there at all (a first start has none).
    virtual bool PhonebookFileExists() = 0;
    // Writes the phone book to its file, replacing it whole; False with the reason, never an error.
    virtual bool SavePhonebook(std::string& errorText) = 0;
    // Moves the old single-host TCP/IP setting into the phone book, once.
    virtual void ImportTCPIPSettings() = 0;
};
