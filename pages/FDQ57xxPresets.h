#pragma once
// The "Presets" page of a six-model device: one bank of 16 of its 48 presets at a time (0 to 15 are the
// factory presets, restore only), each with its name and Restore, Save and Delete; the power-on preset, the
// last restored preset and the comparison of a preset with the current settings.
//
// Restore, save, delete and the power-on choice can act on the other devices of the line in the chain as
// well (FSavePresetsDialog asks, or the remembered answer decides). The page itself sends nothing: it calls
// the engine's preset operations on each device concerned and rebuilds itself from the preset
// notifications that the devices' answers, or the offline documents themselves, bring.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pages/signalpath/DQ57xxNameFields.h"
#include "pages/signalpath/DQ57xxSignalPathPage.h"

class CDeviceChain;
class IDocument;
using DocumentRef = std::shared_ptr<IDocument>;
class KIRVButton;
class KIRVComboBox;
class KIRVRadioButtons;
namespace platform {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class RichTextBox;
} // namespace platform

class FDQ57xxPresets : public DQ57xxSignalPathPage {
    Q_OBJECT

public:
    static constexpr int kSlots = 16;
    static constexpr int kPresets = 48;

    FDQ57xxPresets();
    ~FDQ57xxPresets() override;

    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;

    platform::Frame* BankFrame;
    platform::Label* lbFactory;
    platform::Label* lbUser;
    KIRVRadioButtons* cmdBankChoice;
    std::vector<platform::Frame*> framePreset;
    std::vector<platform::RichTextBox*> txtPresetName;
    std::vector<platform::CommandButton*> cmdSelectPreset;
    std::vector<platform::CommandButton*> cmdStorePreset;
    std::vector<platform::CommandButton*> cmdKillPreset;
    platform::Frame* PowerOnFrame;
    KIRVComboBox* cmbPowerOn;
    platform::Frame* LastExecutedFrame;
    platform::ComboBox* LastExecuted;
    platform::Frame* CompareFrame;
    platform::ComboBox* cmbCompare;
    platform::CommandButton* cmdCompare;
    KIRVButton* GlobalMute;

    // The text of preset n in the three lists ("User Preset 20: Preset 20").
    std::string EntryText(int n) const;
    int Bank() const;

protected:
    void ApplyUserMode(std::int32_t) override {}
    void FreezeMeters(bool) override {}

private:
    enum class Scope { None, One, All };
    struct Linked {
        DocumentRef Document;
        IDQ57xx* Engine = nullptr;
    };

    void Form_Load();
    void BankRefresh();
    void FillLists();
    void ShowPowerOn();
    void FillCompare();
    void StatusText(int n, const std::string& what);

    void cmdSelectPreset_Click(int slot);
    void cmdStorePreset_Click(int slot);
    void cmdKillPreset_Click(int slot);
    void cmbPowerOn_Click();
    void cmdCompare_Click();
    void LastExecuted_Click();

    DocumentRef PageDocument() const;
    std::shared_ptr<CDeviceChain> Chain() const;
    // The chain's other devices of the line, in chain order.
    std::vector<Linked> Candidates() const;
    Scope DecideScope(const std::vector<Linked>& candidates, std::int32_t type, int n);
    static std::string Value(const DocumentRef& doc, const std::string& key);
    static bool Defined(const DocumentRef& doc, int n);
    static std::int32_t PowerUp(const DocumentRef& doc);
    std::string PresetLabel(int n) const;

    DQ57xxNameFields mNames;
    bool mBankChanging = false;
};
