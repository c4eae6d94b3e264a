// Menus: the menu bar and the client area below it, items chosen from their menu and by shortcut, hidden and
// disabled menus whose shortcuts do nothing, menu control arrays grown and shrunk, and popup menus with the
// test hook.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <stdexcept>

#include "UiTestSupport.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

using namespace platform;
using mwtest::ErrorNumber;

namespace {

// A main window's menus in small: File with a hidden entry, a hidden Edit menu, a disabled entry, a menu
// control array between two separators, and a hidden popup menu.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        form->Move(0, 0, 6000, 4500);
        bar = new MenuBar(*form);
        file = &bar->Add("mnuFile", "&File");
        open = &file->Add("mnuFile_ProjectOpen", "&Open Project...", "Ctrl+O");
        workspace = &file->Add("mnuFile_WorkspaceOpen", "Open &Workspace...", "Ctrl+W");
        workspace->SetVisible(false);
        print = &file->Add("mnuFile_Print", "Print...", "Ctrl+P");
        print->SetEnabled(false);
        file->Add("mnuFile_Sep6", "-");
        mru.Add(0, &file->Add("mnuMRU", "MRU FileList"));
        mru(0).SetVisible(false);
        sep7 = &file->Add("mnuFile_Sep7", "-");
        sep7->SetVisible(false);
        file->Add("mnuFile_Exit", "E&xit");
        edit = &bar->Add("mnuEdit", "Edit");
        copy = &edit->Add("mnuEdit_Copy", "&Copy", "Ctrl+K");
        edit->SetVisible(false);
        popup = &bar->Add("mnuProjectPopup", "Project");
        popup->SetVisible(false);
        close = &popup->Add("mnuProjectPopup_Close", "&Close Project");
        compare = &popup->Add("mnuProjectPopup_ProjectCompare", "Compare File");
        compare->SetVisible(false);

        for (Menu* m : {open, workspace, print, copy, close, compare})
            m->Click.Connect([this, m] { log.Add(m->Name()); });
        text = new TextBox(form.get());
        text->Move(0, 0, 3000, 300);
        form->SetKeyPreview(true);
        form->KeyDown.Connect([this](int& code, int shift) {
            if (shift & vbCtrlMask && code != vbKeyControl)
                log.Add("key " + std::string(1, static_cast<char>(code)));
        });
        form.ShowActive();
        text->SetFocus();
    }

    // The captions of a menu's items in the order Qt shows them, hidden ones in brackets, separators as "-".
    static std::string Shown(const Menu& menu) {
        std::string captions;
        for (QAction* a : menu.Action().menu()->actions()) {
            if (!captions.empty()) captions += ",";
            // A separator that carries a text would show it as a section heading.
            const std::string text = a->text().toStdString();
            const std::string caption = a->isSeparator() ? "-" + text : text;
            captions += a->isVisible() ? caption : "[" + caption + "]";
        }
        return captions;
    }

    mwtest::FormHolder form;
    MenuBar* bar = nullptr;
    Menu *file = nullptr, *open = nullptr, *workspace = nullptr, *print = nullptr, *sep7 = nullptr;
    Menu *edit = nullptr, *copy = nullptr, *popup = nullptr, *close = nullptr, *compare = nullptr;
    ControlArray<Menu> mru{"mnuMRU"};
    TextBox* text = nullptr;
    mwtest::EventLog log;
};

TEST_F(MenuTest, TheClientAreaBeginsBelowTheBarAndFollowsIt) {
    ASSERT_TRUE(bar->isVisible());
    const int barPixels = bar->height();
    ASSERT_GT(barPixels, 0);
    EXPECT_EQ(text->Top(), 0);
    EXPECT_EQ(text->Widget().y(), barPixels);
    EXPECT_EQ(form->ScaleHeight(), form->Height() - PixelsToTwips(barPixels));
    auto* below = new TextBox(form.get());
    below->Move(0, 600, 1000, 300);
    EXPECT_EQ(below->Widget().y(), barPixels + TwipsToPixels(600));

    // Without a visible top-level menu there is no bar, and the controls move up with it.
    file->SetVisible(false);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(text->Widget().y(), 0);
    EXPECT_EQ(below->Top(), 600);
    EXPECT_EQ(form->ScaleHeight(), form->Height());
    file->SetVisible(true);
    EXPECT_EQ(below->Widget().y(), barPixels + TwipsToPixels(600));
    EXPECT_EQ(below->Top(), 600);
}

TEST_F(MenuTest, AFormWithOnlyHiddenMenusHasNoBar) {
    mwtest::FormHolder page;
    auto* menus = new MenuBar(*page);
    Menu& hidden = menus->Add("mnuPopup", "Popup");
    hidden.SetVisible(false);
    hidden.Add("mnuPopup_Item", "Item");
    auto* box = new TextBox(page.get());
    box->Move(0, 0, 1000, 300);
    page.ShowActive();
    EXPECT_FALSE(menus->isVisible());
    EXPECT_EQ(box->Widget().y(), 0);
}

TEST_F(MenuTest, OnlyReachableItemsAnswerTheirShortcutsTheOtherKeysGoOnToTheControls) {
    struct Case {
        const char* What;
        Qt::Key Key;
        const char* Heard;
    };
    const Case cases[] = {
        {"a visible entry", Qt::Key_O, "mnuFile_ProjectOpen"},
        {"a hidden entry", Qt::Key_W, "key W"},
        {"a disabled entry", Qt::Key_P, "key P"},
        {"an entry of a hidden menu", Qt::Key_K, "key K"},
    };
    for (const auto& c : cases) {
        log.Clear();
        QTest::keyClick(&text->Editor(), c.Key, Qt::ControlModifier);
        EXPECT_EQ(log.Entries, std::vector<std::string>{c.Heard}) << c.What;
    }

    // Shown or enabled again, they answer.
    workspace->SetVisible(true);
    print->SetEnabled(true);
    edit->SetVisible(true);
    log.Clear();
    for (Qt::Key key : {Qt::Key_W, Qt::Key_P, Qt::Key_K})
        QTest::keyClick(&text->Editor(), key, Qt::ControlModifier);
    EXPECT_EQ(log.Entries,
              (std::vector<std::string>{"mnuFile_WorkspaceOpen", "mnuFile_Print", "mnuEdit_Copy"}));

    // A disabled menu takes its entries' shortcuts with it.
    file->SetEnabled(false);
    log.Clear();
    QTest::keyClick(&text->Editor(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(log.Entries, std::vector<std::string>{"key O"});
}

TEST_F(MenuTest, ChoosingAnItemRaisesClickAndTheProgramKeepsTheCheckMark) {
    EXPECT_EQ(open->Action().text().toStdString(), "&Open Project...\tCtrl+O");
    open->SetChecked(true);
    open->Action().trigger();
    EXPECT_TRUE(open->Checked());
    EXPECT_TRUE(open->Action().isChecked());
    close->SetChecked(false);
    close->Action().trigger();
    EXPECT_FALSE(close->Action().isChecked());
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"mnuFile_ProjectOpen", "mnuProjectPopup_Close"}));
    for (const char* bad : {"Ctrl+Nonsense", "Ctrl+O, Ctrl+P", "Ctrl+"})
        EXPECT_EQ(ErrorNumber([&] { open->SetShortcut(bad); }), 380) << bad;
    EXPECT_EQ(open->Shortcut(), "Ctrl+O");
    EXPECT_EQ(open->Parent(), form.get());
    EXPECT_EQ(open->ParentMenu(), file);
}

TEST_F(MenuTest, AMenuArrayGrowsInPlaceAndShrinksAgain) {
    EXPECT_EQ(Shown(*file), "&Open Project...\tCtrl+O,[Open &Workspace...\tCtrl+W],Print...\tCtrl+P,-,"
                            "[MRU FileList],[-],E&xit");
    // As the recently used files do: element 0 shown with the separator, then new elements below it.
    mru(0).SetCaption("1 a.mwp");
    mru(0).SetVisible(true);
    sep7->SetVisible(true);
    for (int i = 1; i <= 3; ++i) {
        Menu& element = mru.Load(i);
        EXPECT_FALSE(element.Visible()) << i;
        EXPECT_EQ(element.Index(), i);
        EXPECT_EQ(element.Name(), "mnuMRU");
        element.SetCaption(std::to_string(i + 1) + " file.mwp");
        element.SetVisible(true);
    }
    EXPECT_EQ(Shown(*file), "&Open Project...\tCtrl+O,[Open &Workspace...\tCtrl+W],Print...\tCtrl+P,-,"
                            "1 a.mwp,2 file.mwp,3 file.mwp,4 file.mwp,-,E&xit");
    int clicked = -1;
    mru(2).Click.Connect([&] { clicked = mru(2).Index(); });
    mru(2).Action().trigger();
    EXPECT_EQ(clicked, 2);

    EXPECT_EQ(ErrorNumber([&] { mru.Load(2); }), 360);
    EXPECT_EQ(ErrorNumber([&] { mru.Unload(0); }), 362);
    mru.Unload(2);
    EXPECT_EQ(ErrorNumber([&] { mru(2); }), 340);
    mwtest::RunDeferredDeletes();
    EXPECT_EQ(Shown(*file), "&Open Project...\tCtrl+O,[Open &Workspace...\tCtrl+W],Print...\tCtrl+P,-,"
                            "1 a.mwp,2 file.mwp,4 file.mwp,-,E&xit");
    // A gap is filled where it belongs.
    mru.Load(2).SetVisible(true);
    EXPECT_EQ(Shown(*file), "&Open Project...\tCtrl+O,[Open &Workspace...\tCtrl+W],Print...\tCtrl+P,-,"
                            "1 a.mwp,2 file.mwp,,4 file.mwp,-,E&xit");
    EXPECT_EQ(mru.Count(), 4);
    EXPECT_EQ(mru.UBound(), 3);
}

TEST_F(MenuTest, ThePopupHookPicksAnItemWhoseClickRunsBeforePopupMenuReturns) {
    std::string seenTag;
    std::string shownItems;
    Menu* pick = close;
    ScopedPopupHook hook([&](Menu& shown) -> Menu* {
        seenTag = shown.Tag();
        shownItems = Shown(shown);
        return pick;
    });
    popup->SetTag("ID1234");
    PopupMenu(*popup);
    EXPECT_EQ(seenTag, "ID1234");
    EXPECT_EQ(shownItems, "&Close Project,[Compare File]");
    EXPECT_EQ(log.Entries, std::vector<std::string>{"mnuProjectPopup_Close"});

    // What the user could not have chosen is not clicked: hidden, disabled, in another menu, or nothing.
    log.Clear();
    for (Menu* m : {compare, open, static_cast<Menu*>(nullptr)}) {
        pick = m;
        PopupMenu(*popup, 300, 450);
    }
    close->SetEnabled(false);
    pick = close;
    PopupMenu(*popup);
    EXPECT_TRUE(log.Entries.empty());

    compare->SetVisible(true);
    pick = compare;
    PopupMenu(*popup, 300, 450);
    EXPECT_EQ(log.Entries, std::vector<std::string>{"mnuProjectPopup_ProjectCompare"});
    // Hidden as a top-level menu, the popup's items still have no shortcuts.
    EXPECT_FALSE(compare->Reachable());
}

TEST_F(MenuTest, APopupWithoutAHookIsRefusedUnderTheVirtualClock) {
    EXPECT_THROW(PopupMenu(*popup), std::logic_error);
    EXPECT_TRUE(log.Entries.empty());
}

TEST(MenuOwnTest, APopupMenuOfItsOwnWorksWithoutAForm) {
    Menu menu("mnuContext");
    Menu& first = menu.Add("mnuContext_First", "First", "Ctrl+F");
    int clicks = 0;
    first.Click.Connect([&] { ++clicks; });
    EXPECT_EQ(menu.Parent(), nullptr);
    EXPECT_FALSE(first.Reachable());
    ScopedPopupHook hook([&](Menu&) { return &first; });
    PopupMenu(menu);
    EXPECT_EQ(clicks, 1);
}

} // namespace
