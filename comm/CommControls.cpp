/*
 * Gives a control host the rich text class under kRichTextControlClass, with a factory that builds
 * each control and names it.
 */
#include "comm/CommControls.h"

#include "framework/IControlHost.h"
#include "platform/ui/RichTextBox.h"

void RegisterCommControlClasses(IControlHost& host) {
    if (!host.HasControlClass(kRichTextControlClass)) {
        host.RegisterControlClass<platform::RichTextBox>(kRichTextControlClass, [](const std::string& name) {
            auto control = std::make_shared<platform::RichTextBox>();
            control->SetName(name);
            return control;
        });
    }
}
