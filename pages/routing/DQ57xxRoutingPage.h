#pragma once
// What the two routing pages of a six-model device (the matrix mixer and the expansion bus) share beside the
// signal-path page frame: no level reporting to switch off when they go, the "Hide muted crosspoints" box
// bound through the main window's bindings (and unbound again when the page goes, so that tab switches do
// not pile bindings up there), the busy pointer around a dialog's filling, and the crosspoint dialog made
// for the page's device.

#include <memory>
#include <string>
#include <type_traits>

#include "pages/signalpath/DQ57xxSignalPathPage.h"
#include "platform/ui/UserControl.h"

class BindingCollection;
class FMatrixDialog;
class KIRVButton;
class KIRVCheckBox;
class KIRVGrid;
namespace platform {
class Form;
class Label;
} // namespace platform

class DQ57xxRoutingPage : public DQ57xxSignalPathPage {
    Q_OBJECT

public:
    explicit DQ57xxRoutingPage(std::string title, QWidget* parent = nullptr);
    ~DQ57xxRoutingPage() override;

    // The bindings go, the main window's binding of the hide box too; nothing is written to the device.
    void Destroy() override;

    // Places a crosspoint dialog next to the pointer, inside the screen.
    static void SetDialogLocation(platform::Form& dialog);

    // The key as the device's settings table spells it, so that a binding under it sees the attribute's
    // changes; the key itself when the device has no such attribute.
    std::string OwnKey(const std::string& key) const;

protected:
    void FreezeMeters(bool) override {}

    // A control of the page at its twips; the instrument controls start from their default properties.
    template <class T>
    static T* Make(QWidget* parent, double left, double top, double width, double height) {
        auto* control = new T(parent);
        if constexpr (std::is_base_of_v<platform::UserControl, T>) control->InitProperties();
        control->Move(left, top, width, height);
        return control;
    }
    static platform::Label* MakeLabel(QWidget* parent, double left, double top, double width, double height,
                                      const std::string& caption);
    // The safety mute and the hide box, at the place both pages give them.
    KIRVButton* MakeGlobalMute();
    KIRVCheckBox* MakeHideMuted();

    void SetBusyPointer(bool on);
    // Ties the control's property to the key through the page's bindings, with the key in the Tag.
    void Bind(QObject* control, const std::string& property, const std::string& key, bool setTag = true);
    // The hide box: Tag, and "Value" bound to the application setting through the main window's bindings.
    void BindHideMuted(KIRVCheckBox* box);
    // True while the main window's bindings are writing the hide box.
    bool MainFrameWriting() const;

    // The dialog of the page's device from the factory; null without one.
    FMatrixDialog* CreateDialog();
    // A dialog's bindings: fader, mute or gate "Value" to the key.
    static void BindDialog(FMatrixDialog& dialog, QObject* control, const std::string& key);
    // Places and shows the filled dialog (modal); a dialog that binds nothing is unloaded instead.
    void ShowDialog(FMatrixDialog& dialog);

private:
    std::shared_ptr<::BindingCollection> MainFrameBindings() const;

    KIRVCheckBox* mHideMuted = nullptr;
    int mSavedPointer = 0;
};
