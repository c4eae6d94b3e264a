#pragma once
// What the tab pages of the older models share: the page form with its fixed title, the value path of its
// controls through the property page, and the keys passed on to the main window's shortcuts.
//
// Handlers act on the user's own operation only. Lamps, check boxes and switches raise their events also when
// a binding sets them (a device reply); a handler that then validated the focused control would commit
// whatever that control holds. So every handler first asks UserOperation(), which is false while the page's
// bindings write controls and while the page's own code does (ProgramWrite).

#include <string>

#include "framework/SubViewForm.h"

class IDocument;

class OlderModelTabPage : public SubViewForm {
    Q_OBJECT

public:
    explicit OlderModelTabPage(std::string title, QWidget* parent = nullptr);
    ~OlderModelTabPage() override;

    // The document the page edits, through its parent view; null before Create and after Destroy.
    std::shared_ptr<IDocument> PageDocument() const;

    // True unless a binding or the page's own code is writing a control.
    bool UserOperation() const;

    class ProgramWrite {
    public:
        explicit ProgramWrite(OlderModelTabPage& page) : mPage(page) { ++mPage.mProgramWrites; }
        ~ProgramWrite() { --mPage.mProgramWrites; }
        ProgramWrite(const ProgramWrite&) = delete;
        ProgramWrite& operator=(const ProgramWrite&) = delete;

    private:
        OlderModelTabPage& mPage;
    };

protected:
    // Binds the control's property to the attribute's value, no key.
    void Bind(QObject* control, const std::string& property, const std::string& key);
    // The handler patterns of the value controls.
    void Moving16(const std::string& key, double value);
    void Release(const std::string& key);
    void CommitIfUser();

private:
    void Form_KeyDown(int& keyCode, int shift);

    int mProgramWrites = 0;
};
