#include "comm/CommControls.h"

#include "app/FDataComm.h"
#include "platform/ui/RichTextBox.h"

void RegisterCommControlClasses(FDataComm& host) {
    if (!host.HasControlClass(kRichTextControlClass)) {
        host.RegisterControlClass<platform::RichTextBox>(kRichTextControlClass, [](const std::string& name) {
            auto control = std::make_shared<platform::RichTextBox>();
            control->SetName(name);
            return control;
        });
    }
}
