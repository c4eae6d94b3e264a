#pragma once
// What the signal-path pages of a six-model device share: the page form with its fixed title, the value path
// of its controls through the property page, level reporting switched off when the page goes, the
// notifications "UserMode" and "Freeze", and the keys passed on to the main window's shortcuts.
//
// Handlers act on the user's own operation only. The lamp switches and the multi-position switches raise
// their events also when a binding, a mirror or a copy sets them; a handler that then validated the focused
// control would commit whatever that control holds (a half-typed name, say). So every handler first asks
// UserOperation(), which is false while the page's bindings write controls and while the page's own code
// does (ProgramWrite).

#include <cstdint>
#include <memory>
#include <string>

#include "framework/SubViewForm.h"

class IDQ57xx;

class DQ57xxSignalPathPage : public SubViewForm {
    Q_OBJECT

public:
    // writesGates: the page also switches the gate reports off when it goes.
    DQ57xxSignalPathPage(std::string title, bool writesGates, QWidget* parent = nullptr);
    ~DQ57xxSignalPathPage() override;

    // Level reporting off ("Levels", maybe "Gates", as many "0" to "LevelSelect" as the load wrote), then the
    // bindings go. A second call finds no parent and writes nothing.
    void Destroy() override;
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;

    std::int32_t LevelSelectLength() const { return mLevelSelectLength; }
    // How often the page asked the property page to fit its scroll area to it.
    int ContainerResizeRequests() const { return mContainerResizeRequests; }

    // The device the page edits, through its parent view; null before Create and after Destroy.
    IDQ57xx* Device() const;

    // True unless a binding or the page's own code is writing a control.
    bool UserOperation() const;
    class ProgramWrite {
    public:
        explicit ProgramWrite(DQ57xxSignalPathPage& page) : mPage(page) { ++mPage.mProgramWrites; }
        ~ProgramWrite() { --mPage.mProgramWrites; }
        ProgramWrite(const ProgramWrite&) = delete;
        ProgramWrite& operator=(const ProgramWrite&) = delete;

    private:
        DQ57xxSignalPathPage& mPage;
    };

protected:
    virtual void ApplyUserMode(std::int32_t mode) = 0;
    virtual void FreezeMeters(bool freeze) = 0;

    // Writes the level selection and remembers its length.
    void WriteLevelSelect(const std::string& selection);
    // Asks the property page to fit its scroll area to this page again.
    void RequestContainerResize();
    // For a page that switches no level reporting on: its Destroy then writes nothing of it.
    void SetReportsLevels(bool on) { mReportsLevels = on; }
    // Puts the key into the control's Tag (unless told not to) and binds the property to the attribute of the
    // key read back from the Tag, or of the key itself when the Tag is left alone.
    void BindTagged(QObject* control, const std::string& property, const std::string& key, bool setTag = true);

    // The handler patterns of the value controls.
    void Moving16(const std::string& key, double value);
    void MovingDouble(const std::string& key, double value);
    void Release(const std::string& key);
    void ValidatePattern();

private:
    void Form_KeyDown(int& keyCode, int shift);

    bool mWritesGates;
    bool mReportsLevels = true;
    std::int32_t mLevelSelectLength = 0;
    int mProgramWrites = 0;
    int mContainerResizeRequests = 0;
};
