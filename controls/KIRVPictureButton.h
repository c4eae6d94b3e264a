#pragma once
// A two-state picture button: Value true shows UpPicture, false DownPicture; a click toggles Value. Change
// follows every setting of Value (also to the value it has), Click every click.

#include <memory>
#include <string>

#include "platform/runtime/Event.h"
#include "platform/ui/StdPicture.h"
#include "platform/ui/UserControl.h"

namespace platform {
class CommandButton;
}

class KIRVPictureButton : public platform::UserControl {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Value READ Value WRITE SetValue)

public:
    using Picture = std::shared_ptr<platform::StdPicture>;

    explicit KIRVPictureButton(QWidget* parent = nullptr);
    ~KIRVPictureButton() override;

    bool Enabled() const;
    void SetEnabled(bool enabled);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool Value() const { return mValue; }
    void SetValue(bool value);
    const Picture& UpPicture() const { return mUpPicture; }
    void SetUpPicture(Picture picture);
    const Picture& DownPicture() const { return mDownPicture; }
    void SetDownPicture(Picture picture);

    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;

    vb::Event<> Change;
    vb::Event<> Click;

    platform::CommandButton* cmdButton() const { return mButton; }
    // The picture the button shows now (none: no picture).
    const Picture& ShownPicture() const { return mShown; }

protected:
    void UserControl_Resize() override;

private:
    void Show(const Picture& picture);
    void cmdButton_Click();

    platform::CommandButton* mButton;
    Picture mUpPicture;
    Picture mDownPicture;
    Picture mShown;
    bool mValue = false;
};
