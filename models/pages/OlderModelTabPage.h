#pragma once
// What the tab pages of the older models share: the page form with its fixed title, the value path of its
// controls through the property page, and the keys passed on to the main window's shortcuts.
//
// Handlers act on the user's own operation only. Lamps, check boxes and switches raise their events also when
// a binding sets them (a device reply); a handler that then validated the focused control would commit
// whatever that control holds. So every handler first asks UserOperation(), which is false while the page's
// bindings write controls and while the page's own code does (ProgramWrite).

#include <string>
#include <type_traits>

#include "framework/SubViewForm.h"
#include "platform/ui/UserControl.h"

class IDocument;
namespace platform {
class ComboBox;
}

// Where a control stands (left, top, width, height), in its container's twips: the pages' position tables.
struct OlderPlace {
    double Left, Top, Width, Height;
};

// A new control in the container at its place; a custom control gets its design defaults first.
template <class T>
T* OlderPlaceControl(QWidget* container, const OlderPlace& at) {
    auto* control = new T(container);
    if constexpr (std::is_base_of_v<platform::UserControl, T>) control->InitProperties();
    control->Move(at.Left, at.Top, at.Width, at.Height);
    return control;
}

class OlderModelTabPage : public SubViewForm {
    Q_OBJECT

public:
    explicit OlderModelTabPage(std::string title, QWidget* parent = nullptr);
    ~OlderModelTabPage() override;

    // The document the page edits, through its parent view; null before Create and after Destroy.
    std::shared_ptr<IDocument> PageDocument() const;

    // The device-ID rule of both models: numeric, shorter than five characters, and 0 to highest once rounded.
    static bool ValidOlderID(const std::string& text, int highest);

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
    // The ID box: every change of its text, typed or picked, commits it at once (errors of that step are
    // ignored); a text that breaks the ID rule is silently replaced by the stored ID before the binding
    // takes it. Connected before the box is bound, so the check runs first.
    void ConnectIDBox(platform::ComboBox* box, int highest);

private:
    void Form_KeyDown(int& keyCode, int shift);

    int mProgramWrites = 0;
};
