#pragma once
// The device document of the DQ3612 eight-input mixer (address letter C), on the older-model frame: its
// attribute table, its four stored presets, factory reset and set-up steps, its codec and its own transfer
// of all settings with the presets.
//
// The device cannot read a stored preset: it can only make preset p live ("RESTNV" p) and store the live
// settings as preset p ("SAVENV" p). So the transfer runs in phases (the phase text holds word and number):
//
//   download:  ReadSettings-1 --(presets?)--> RestorePreset0 -> ReadSettings0 -> ... -> ReadSettings3
//                     |                                                                     |
//                     +-- no presets: done                               WriteSettings4 <---+  (the live
//                                                                        settings read first, back to the device)
//   upload:    WritePreset0 -> SavePreset0 -> ... -> WritePreset3 -> SavePreset3 -> WriteSettings4
//
// A preset pass's answers are its preset's text, never the document's values: each text holds the pass's
// setting answers in table order, the same lines an offline SaveToNV stores. Every way out of a transfer
// ends the capture, and every way out of an upload gives the document back the settings it began with.

#include <cstdint>
#include <functional>
#include <string>

#include "models/COlderModelDocument.h"

extern template class COlderModelDocument<DQ3612Traits>;

class CDQ3612 : public COlderModelDocument<DQ3612Traits> {
public:
    static constexpr int kPresets = 4;

    // --- Operations of the presets and set-up tabs ---
    // Online the device stores its live settings as preset p; offline the document's settings become the
    // preset's text.
    void SaveToNV(std::int16_t preset);
    // Online the device makes preset p live (and the document reads it back); offline the preset's text is
    // applied to the document as device values.
    void RestoreFromNV(std::int16_t preset);
    void ResetFactoryDefaults();
    void Setup(std::int16_t step);

    // --- Codec ---
    void CreateAttributes() override;
    bool SendAttribute(const std::string& name, const vb::Variant& value, bool keep) override;
    bool QueryAttribute(const std::string& name, bool keep) override;
    // While a preset is read the reply goes into its text; otherwise it is applied.
    void HandleMessage(const std::string& address, const std::string& reply) override;
    void HandleError(const std::string& address, const std::string& failedCommand, const std::string& reply) override;
    // Setting lines only: a stored answer to a recall or a store, a version or an error changes nothing.
    bool RestoreSettingsFromString(const std::string& settings) override;

    // --- Transfer ---
    bool Receive(const std::string& address, const std::string& reply, const std::string& extra) override;
    bool DownloadAttributes(const std::string& address, const std::string& reply, const std::string& extra,
                            const std::string& name, std::int32_t& step, bool endRequest, bool acknowledged) override;
    bool UploadAttributes(const std::string& address, const std::string& reply, const std::string& extra,
                          const std::string& name, std::int32_t& step, bool endRequest, bool acknowledged) override;

    // --- State, for tests ---
    bool CaptureReplies() const { return mCaptureReplies; }
    void SetCaptureReplies(bool on) { mCaptureReplies = on; }
    const std::string& CapturedReplies() const { return mCapturedReplies; }
    const std::string& SavedSettings() const { return mSavedSettings; }
    bool DownloadPresets() const { return mDownloadPresets; }

private:
    // Applies one reply to the attributes and the views.
    void ApplyReply(const std::string& reply);
    // Hands every setting a reply line sets to store, key by key; says what the line was.
    enum class Dq3612Reading { Nothing, Setting, SetupStep };
    using SettingSink = std::function<void(const std::string& key, const vb::Variant& value)>;
    Dq3612Reading ReadSettingReply(const std::string& reply, const SettingSink& store);
    // The same-content rule of the presets' texts in a compare.
    bool SamePreset(const vb::Variant& value, const vb::Variant& compareValue);
    // Appends a setting answer to the preset text being read; anything else is left out.
    void CaptureReply(const std::string& reply);
    void QueryAllAttributes();
    // The checks at every call of a transfer: False when the transfer ends here.
    bool TransferGoesOn(bool endRequest);
    // One position of a pass: the first attribute from step on that sends; False at the end of the table.
    bool WalkQueries(std::int32_t& step, std::int32_t base);
    bool WalkCommands(std::int32_t& step, std::int32_t base, bool compareValues);
    bool SwitchPhase(const std::string& phase, std::int32_t& step, bool download, bool endRequest, bool acknowledged);
    // Every way out of a transfer.
    void EndCapture();
    void EndUpload();
    std::string PresetKey(int preset) const { return "Preset" + std::to_string(preset) + "Contents"; }
    std::string StatusText(const char* verb);
    std::int32_t Count();

    bool mCaptureReplies = false;
    std::string mCapturedReplies;
    std::string mSavedSettings;
    bool mDownloadPresets = false;
    // "RESTNV" was sent by the transfer and not yet answered: its answer belongs to the transfer.
    bool mRecallPending = false;
    // The question about the presets is up: replies that arrive meanwhile run no step.
    bool mAskingPresets = false;
};
