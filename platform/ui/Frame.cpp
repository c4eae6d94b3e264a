#include "platform/ui/Frame.h"

#include "platform/system/QtText.h"

namespace platform {

Frame::Frame(QWidget* parent) : QGroupBox(parent), Control(static_cast<QWidget&>(*this)) {}

void Frame::SetCaption(const std::string& caption) {
    mCaption = caption;
    setTitle(ToQString(caption));
}

} // namespace platform
