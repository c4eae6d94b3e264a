#pragma once
// The family of the two older models' device documents (CDQ310, CDQ3612) on the model document frame
// (CModelDocumentFrame.h), which makes and tears down the parts, reacts to the chain's notifications, goes
// online, synchronises and keeps the document-file records. This family adds what both older models share:
// the ten attributes their tables begin with, the reactions to the address and its number, and the sending
// of lines. Traits (OlderModelTraits.h) carry what the two differ in; the model class derived from
// the family is its own codec: attribute table, command, query, reply parser and error handler, and the
// DQ3612 its own transfer of all settings.
//
// Destruction after the store: device base and document base, in the model's order.
//
// What the frame does not handle of a value change goes to the model's SendAttribute, which sends nothing
// while a device value is applied, so a value the device reported is never echoed back.
//
// Lines a document sends never carry a line end or NUL of their own: a text value from a file or a page that
// holds one would split one command into two device lines, so those characters go as blanks.

#include <string>

#include "models/CModelDocumentFrame.h"
#include "models/OlderModelTraits.h"

template <class Traits>
class COlderModelDocument : public CModelDocumentFrame {
public:
    using ModelTraits = Traits;

    COlderModelDocument();
    ~COlderModelDocument() override;

    // Prints the device's report through the printer the reports registered with the factory; without one
    // nothing prints and the log says so.
    void PrintReport();

    // --- IDevice ---
    bool HandleDataChange(const std::string& name, const vb::Variant& value) override;

protected:
    // The ten attributes both tables begin with; the model's CreateAttributes calls it first.
    void AddFrameAttributes();

    // Sends through the device base with CR, LF and NUL turned into blanks; False without a parent.
    bool SendToDevice(const std::string& command, const std::string& parameter, bool keep, bool wait);
    // True while the output is diverted into the settings text: commands are then built even offline.
    bool Diverted() const { return DivertOutboundToString(); }
    // Notifies this document's own views (not the tree) with the document as the source.
    void NotifyViews(const std::string& name, const vb::Variant& value);

    void DestroyBases() override;
    void BeforeDataChange(const std::string& name, const vb::Variant& oldValue) override;
    bool DumpsDeviceRecord() const override { return Traits::DumpsDeviceRecord; }

private:
    void AddressChanged(const vb::Variant& address);
    void NumericalAddressChanged(const vb::Variant& value);
};
