// Where the program's dialogs open over the main window: those that have no place of their own are centred on
// it and kept inside the screen's available area, whichever way they are opened.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <functional>
#include <string>

#include "MainWindowFixture.h"
#include "app/FExitWarning.h"
#include "app/FStartupWizard.h"
#include "comm/FUpdateSelect.h"
#include "framework/IView.h"
#include "platform/ui/Form.h"
#include "project/views/FSynchronizeDialog.h"

namespace mwtest {
namespace {

class DialogPlacementTest : public MainWindowFixture {
protected:
    // Where a dialog opened modally over the main window shows itself.
    template <typename Dialog>
    QRect ModalPlace() {
        QRect place;
        platform::ScopedModalHook hook([&](platform::Form& form) {
            place = form.frameGeometry();
            form.Hide();
        });
        auto* dialog = new Dialog();
        dialog->Show(platform::vbModal, frame);
        if (dialog->Loaded()) platform::Unload(*dialog);
        return place;
    }

    // Where a view of a document shows itself, as the program opens it.
    QRect ViewPlace(const std::string& viewClass, const DocumentRef& document) {
        IView* view = factory->ShowView(viewClass, document, "");
        auto* form = dynamic_cast<platform::Form*>(view);
        if (!form) return {};
        const QRect place = form->frameGeometry();
        factory->DestroyView(viewClass, document);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return place;
    }
};

TEST_F(DialogPlacementTest, DialogsWithoutAPlaceOfTheirOwnOpenCentredOnTheMainWindow) {
    const QRect area = frame->screen()->availableGeometry();
    struct Case {
        const char* Dialog;
        std::function<QRect()> Open;
    };
    const Case cases[] = {
        {"New Project", [&] { return ModalPlace<FStartupWizard>(); }},
        {"Exit Warning", [&] { return ModalPlace<FExitWarning>(); }},
        {"Transfer", [&] { return ModalPlace<FSynchronizeDialog>(); }},
        {"Select Update Type", [&] { return ModalPlace<FUpdateSelect>(); }},
        {"Preferences", [&] { return ViewPlace("FPreferences", app); }},
        {"Phonebook", [&] { return ViewPlace("FPhonebook", app); }},
    };
    // The main window off the middle of the screen, then partly beyond its right and bottom edges.
    for (const QPoint mainAt : {QPoint(30, 20), QPoint(area.right() - 150, area.bottom() - 100)}) {
        frame->Move(platform::PixelsToTwips(mainAt.x()), platform::PixelsToTwips(mainAt.y()), 7500, 5250);
        QApplication::processEvents();
        const QRect main = frame->frameGeometry();
        const bool mainInside = area.contains(main);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Dialog) + (mainInside ? "" : ", main window past the edges"));
            const QRect place = c.Open();
            ASSERT_TRUE(place.isValid());
            EXPECT_TRUE(area.contains(place)) << "inside the screen's available area";
            if (mainInside && place.width() <= main.width() && place.height() <= main.height()) {
                EXPECT_LE(std::abs(place.center().x() - main.center().x()), 1);
                EXPECT_LE(std::abs(place.center().y() - main.center().y()), 1);
            }
        }
    }
}

} // namespace
} // namespace mwtest
