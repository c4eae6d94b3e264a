// MWFileglancer loaded from libfileglance.so as the file browser loads it, called interface by interface.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "FileglanceFixture.h"
#include "browserext/FileglanceResources.h"
#include "browserext/IMWFileglancer.h"
#include "platform/shell/IClassFactory.h"
#include "platform/shell/DropFiles.h"
#include "platform/shell/DropFilesDataObject.h"
#include "platform/shell/IColumnProvider.h"
#include "platform/shell/IPersistFile.h"
#include "platform/shell/IQueryInfo.h"
#include "platform/shell/IShellExtInit.h"
#include "platform/shell/IShellPropSheetExt.h"
#include "platform/shell/QtPropertySheet.h"
#include "platform/shell/ShellMalloc.h"
#include "platform/shell/WideText.h"
#include "tests/support/ProcessRunner.h"

namespace {

using namespace platform;
using ::testing::HasSubstr;
using ::testing::Not;
using mwtest::TrailerSpec;

// A data object that has no dropped-file list, or one whose memory cannot be locked.
class BrokenDataObject final : public IDataObject {
public:
    explicit BrokenDataObject(bool hasList) : mHasList(hasList) {}
    HRESULT QueryInterface(const IID&, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The tests keep these objects on the stack, so the count is fixed and Release deletes
    // nothing.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT GetData(const FORMATETC*, STGMEDIUM* medium) override {
        if (!mHasList) return DV_E_FORMATETC;
        medium->tymed = TYMED_HGLOBAL;
        // The block is discarded before it is handed over: GetData succeeds, and only the later
        // lock fails. This reaches a different error path than the refusal above.
        medium->hGlobal = GlobalDiscard(MakeDropFiles({"/tmp/x.dqb"}));
        medium->pUnkForRelease = nullptr;
        ++Handed;
        return S_OK;
    }
    // Counts the media given out, so a test can tell that the plug-in got past GetData.
    int Handed = 0;

private:
    bool mHasList;
};

// Loads the library for each test and checks before and after it that nothing keeps the library in
// use, so a lost reference is reported by the test that caused it. The helpers below each drive
// one interface the way the file browser does and turn the outcome into plain text for comparing.
class Fileglancer : public ::testing::Test {
protected:
    void SetUp() override {
        mServer = mwtest::LoadFileglance();
        ASSERT_TRUE(mServer);
        ASSERT_EQ(mServer->CanUnloadNow(), S_OK) << "an earlier test left an object or a page behind";
    }
    // Runs after the test body's local pointers are gone, so whatever still holds the library here
    // was leaked. The server is empty if loading failed in SetUp.
    void TearDown() override {
        if (mServer) {
            EXPECT_EQ(mServer->CanUnloadNow(), S_OK) << "every object and page is gone";
        }
    }

    template <typename T>
    ComPtr<T> Create(const IID& iid) {
        return mwtest::CreateGlancer<T>(*mServer, iid);
    }
    // A glancer told the selection.
    HRESULT Select(const ComPtr<IShellExtInit>& init, const std::vector<std::filesystem::path>& items) {
        std::vector<std::string> paths;
        for (const auto& p : items) paths.push_back(p.string());
        // The data object lives only until this function returns, so Initialize must take what it
        // needs during the call.
        auto data = ComPtr<IDataObject>::Attach(DropFilesDataObject::Create(paths));
        return init->Initialize(nullptr, data.Get(), nullptr);
    }
    // The fields of the property page that the selection gives, or nothing when it gives no page.
    std::optional<std::vector<std::string>> PageFields(const std::vector<std::filesystem::path>& items) {
        auto init = Create<IShellExtInit>(IID_IShellExtInit);
        // The answer is ignored on purpose: a refused selection then shows as a missing page,
        // which callers compare as an ordinary result.
        Select(init, items);
        QtPropertySheet sheet(QStringLiteral("Properties"));
        // AddPage is a plain callback, so the sheet it should add to travels in the parameter
        // beside it.
        EXPECT_EQ(init.As<IShellPropSheetExt>(IID_IShellPropSheetExt)
                      ->AddPages(&QtPropertySheet::AddPage, sheet.AddPageParameter()),
                  S_OK);
        if (sheet.PageCount() == 0) return std::nullopt;
        EXPECT_EQ(sheet.PageCount(), 1);
        QtDialogPage* page = sheet.Page(0);
        std::vector<std::string> fields;
        for (int id : {IDC_FILETYPE, IDC_DEVICETYPE, IDC_DESCRIPTION, IDC_COPYRIGHT, IDC_RIGHTS})
            fields.push_back(page->ItemText(id));
        return fields;
    }
    // The info tip of a file (through IPersistFile::Load), or the failure code as text.
    std::string Tip(const std::filesystem::path& file) {
        auto persist = Create<IPersistFile>(IID_IPersistFile);
        // Load is expected to succeed even for a missing or rejected file; the file's faults come
        // out in GetInfoTip below.
        EXPECT_EQ(persist->Load(WideFromUtf8(file.string()).c_str(), STGM_READ), S_OK);
        WCHAR* tip = nullptr;
        const HRESULT hr = persist.As<IQueryInfo>(IID_IQueryInfo)->GetInfoTip(QITIPF_DEFAULT, &tip);
        if (hr != S_OK) {
            // On failure the pointer must stay null, since a caller could otherwise try to free
            // it.
            EXPECT_EQ(tip, nullptr);
            return HResultText(hr);
        }
        IMalloc* allocator = nullptr;
        SHGetMalloc(&allocator);
        // The receiver frees the tip with the shell's allocator, so it must have been allocated
        // there. The text is copied before the Free below.
        EXPECT_EQ(allocator->DidAlloc(tip), 1) << "handed over in the shell's memory";
        const std::string text = Utf8FromWide(tip);
        allocator->Free(tip);
        return text;
    }
    // The column value of an item, or the answer's code as text when there is none.
    std::string Column(const std::filesystem::path& file, SHCOLUMNID column = kFileglanceColumn, DWORD attributes = 0) {
        auto columns = Create<IColumnProvider>(IID_IColumnProvider);
        SHCOLUMNDATA item;
        item.dwFileAttributes = attributes;
        const std::u16string full = WideFromUtf8(file.string());
        CopyWide(item.wszFile, MAX_PATH, full);
        const std::u16string extension = WideFromUtf8(file.extension().string());
        // The extension is a pointer into the path itself, not a copy. For "/tmp/a.dqb" the path
        // has 10 characters and the extension 4, so it points at offset 6. Without an extension it
        // points at the closing NUL and reads as empty.
        item.pwszExt = item.wszFile + (full.size() - extension.size());
        VARIANT value;
        const HRESULT hr = columns->GetItemData(&column, &item, &value);
        std::string text = HResultText(hr);
        if (hr == S_OK) {
            EXPECT_EQ(value.vt, VT_BSTR);
            // Takes the length from the BSTR rather than stopping at a NUL, so surplus characters
            // after the text would show up in the comparison.
            text = Utf8FromWide(std::u16string(value.bstrVal, SysStringLen(value.bstrVal)));
        }
        VariantClear(&value);
        return text;
    }

    // Outlives the interface pointers in a test body, whose Release calls run code of this
    // library.
    std::unique_ptr<InprocServer> mServer;
};

TEST_F(Fileglancer, LibraryExportsTheFourServerFunctionsAndNothingOfItsInsides) {
    auto nm = mwtest::RunProcess("nm", {"-D", "--defined-only", mwtest::FileglanceLibrary()}, mwtest::kProcessLimitMs);
    ASSERT_EQ(nm.ExitStatus, 0) << nm.Output;
    for (const char* name : {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer"})
        EXPECT_THAT(nm.Output, HasSubstr(name));
    // The listing holds mangled C++ names, which still contain the namespace and class names as
    // plain text. Finding either word would mean that an internal symbol is visible to the host
    // program.
    EXPECT_THAT(nm.Output, Not(HasSubstr("platform")));
    EXPECT_THAT(nm.Output, Not(HasSubstr("Fileglancer")));

    // Starts as a non-null value, so the null check below proves that the failed call wrote the
    // pointer.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(mServer->GetClassObject(IID_IUnknown, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(mServer->GetClassObject(CLSID_MWFileglancer, IID_IClassFactory, nullptr), E_POINTER);
}

TEST_F(Fileglancer, EveryInterfaceLeadsToEveryOtherOfTheSameObject) {
    const IID interfaces[] = {IID_IUnknown,       IID_IDispatch,   IID_IMWFileglancer, IID_IShellExtInit,
                              IID_IShellPropSheetExt, IID_IPersist, IID_IPersistFile, IID_IQueryInfo,
                              IID_IColumnProvider};
    auto identity = Create<IUnknown>(IID_IUnknown);
    ASSERT_TRUE(identity);
    // Tries all 81 pairs of the nine interfaces. Each query starts from the pointer that the first
    // one returned, because an object with several bases can have a separate QueryInterface entry
    // for each.
    for (const IID& from : interfaces) {
        ComPtr<IUnknown> start;
        ASSERT_EQ(identity->QueryInterface(from, start.PutVoid()), S_OK) << GuidText(from);
        for (const IID& to : interfaces) {
            ComPtr<IUnknown> other;
            EXPECT_EQ(start->QueryInterface(to, other.PutVoid()), S_OK) << GuidText(from) << " -> " << GuidText(to);
        }
        // COM clients compare objects by their IUnknown pointer, so every interface has to give
        // the same one.
        EXPECT_EQ(start.As<IUnknown>(IID_IUnknown).Get(), identity.Get()) << "one identity";
    }
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(identity->QueryInterface(IID_IClassFactory, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    // The pointers of the loop are released by now; identity alone still holds the object.
    EXPECT_EQ(mServer->CanUnloadNow(), S_FALSE) << "an object keeps the library";
}

TEST_F(Fileglancer, FactoryRefusesAggregationAndLockServerKeepsTheLibrary) {
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(mServer->GetClassObject(CLSID_MWFileglancer, IID_IClassFactory, factory.PutVoid()), S_OK);
    auto outer = Create<IUnknown>(IID_IUnknown);
    ComPtr<IUnknown> inner;
    EXPECT_EQ(factory->CreateInstance(outer.Get(), IID_IUnknown, inner.PutVoid()), CLASS_E_NOAGGREGATION);
    // Here the class is right but the object lacks the interface asked for, so an object made for
    // the request must be destroyed again; the unload check below shows whether it was.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, inner.PutVoid()), E_NOINTERFACE);
    EXPECT_FALSE(inner);
    // The outer object would itself keep the library in use, so it has to go before the check. The
    // factory is still held at that point, which shows that a reference to it does not count; only
    // LockServer does.
    outer.Reset();
    EXPECT_EQ(mServer->CanUnloadNow(), S_OK) << "a refused object is gone at once";
    factory->LockServer(TRUE);
    EXPECT_EQ(mServer->CanUnloadNow(), S_FALSE);
    // Balances the lock above; without it TearDown would report the library as still in use.
    factory->LockServer(FALSE);
}

TEST_F(Fileglancer, DualInterfaceHasNoMembersOfItsOwn) {
    auto dispatch = Create<IDispatch>(IID_IDispatch);
    // Count and id start with values that are not the expected answers, so each check proves that
    // the call wrote its result.
    UINT count = 9;
    EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    const WCHAR* names[] = {u"Anything"};
    DISPID id = 7;
    EXPECT_EQ(dispatch->GetIDsOfNames(names, 1, 0, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);
    EXPECT_EQ(dispatch->Invoke(1, 0, nullptr, 0, nullptr), DISP_E_MEMBERNOTFOUND);
}

TEST_F(Fileglancer, InitializeTakesTheFirstSelectedItemThatIsNoFolder) {
    const auto folder = mwtest::MakeFolder("folder");
    const auto other = mwtest::MakeFolder("other");
    const auto first = mwtest::MakeFirmware("first.dqb", 'B', 16, "first file");
    const auto second = mwtest::MakeFirmware("second.dqb", 'F', 16, "second file");
    struct Case {
        std::vector<std::filesystem::path> Items;
        HRESULT Answer;
        std::string Description;  // on the page; "-" for no page
    };
    // Folders are skipped wherever they stand in front, and the search ends at the first other
    // item. In the third row two folders are passed over and "second file" wins, although
    // first.dqb is also selected.
    const Case cases[] = {
        {{folder, first}, S_OK, "first file"},
        {{first, second}, S_OK, "first file"},
        {{folder, other, second, first}, S_OK, "second file"},
        {{folder}, E_FAIL, "-"},
        {{folder, other}, E_FAIL, "-"},
    };
    for (const Case& c : cases) {
        auto init = Create<IShellExtInit>(IID_IShellExtInit);
        EXPECT_EQ(Select(init, c.Items), c.Answer) << c.Description;
        // PageFields makes its own object and repeats the selection, so the page shows what was
        // stored and not merely what Initialize answered.
        const auto fields = PageFields(c.Items);
        EXPECT_EQ(fields ? (*fields)[2] : "-", c.Description);
    }
}

TEST_F(Fileglancer, InitializeWithoutAUsableFileListAnswersInvalidArgAndForgetsTheEarlierFile) {
    const auto file = mwtest::MakeFirmware("fw.dqb", 'B', 16);
    auto init = Create<IShellExtInit>(IID_IShellExtInit);
    auto pages = init.As<IShellPropSheetExt>(IID_IShellPropSheetExt);
    BrokenDataObject noList(false), unlockable(true);
    for (IDataObject* data : {static_cast<IDataObject*>(nullptr), static_cast<IDataObject*>(&noList),
                              static_cast<IDataObject*>(&unlockable)}) {
        // A good selection comes first in each round, on the same object. If the failing
        // Initialize kept the old path, AddPages would still produce a page and the count below
        // would be 1.
        ASSERT_EQ(Select(init, {file}), S_OK);
        EXPECT_EQ(init->Initialize(nullptr, data, nullptr), E_INVALIDARG);
        QtPropertySheet sheet(QStringLiteral("Properties"));
        EXPECT_EQ(pages->AddPages(&QtPropertySheet::AddPage, sheet.AddPageParameter()), S_OK);
        EXPECT_EQ(sheet.PageCount(), 0);
    }
    // One hand-over shows that Initialize did receive the medium and failed on the lock, not
    // earlier.
    EXPECT_EQ(unlockable.Handed, 1);
}

TEST_F(Fileglancer, SelectedPathTooLongToHoldIsNotCutShort) {
    // 259 bytes fit; one more would have to be cut into the name of another file.
    const std::string base = (mwtest::Folders().Root() / "").string();
    // Pads the name so that the whole path has exactly 259 bytes, which with its NUL fills
    // MAX_PATH's 260. With a base of 40 bytes, the name gets 219 letters.
    const auto fits = mwtest::MakeFirmware(std::string(259 - base.size(), 'f'), 'B', 16, "fits");
    auto init = Create<IShellExtInit>(IID_IShellExtInit);
    EXPECT_EQ(Select(init, {fits}), S_OK);
    // Cut to 259 bytes this path would name the existing file above, and its data would be shown
    // for the wrong item. The same path gets E_FAIL here but E_INVALIDARG from Load, so the two
    // answers are checked separately.
    EXPECT_EQ(Select(init, {fits.string() + "x"}), E_FAIL);
    auto persist = init.As<IPersistFile>(IID_IPersistFile);
    EXPECT_EQ(persist->Load(WideFromUtf8(fits.string() + "x").c_str(), STGM_READ), E_INVALIDARG);
    EXPECT_EQ(persist->Load(nullptr, STGM_READ), E_INVALIDARG);
    // The longest path that fits must also work to the end: stored, opened and read.
    EXPECT_EQ(Tip(fits), "Quorvix Halvin\r\nfits");
}

TEST_F(Fileglancer, PropertyPageShowsTheTrailerOfAnAcceptedFileAndNothingOfARejectedOne) {
    TrailerSpec spec;
    spec.Code = 'S';
    spec.Description = "DQ5713 firmware 4.0\r\nbeta";
    const auto good = mwtest::MakeTrailerFile("good.dqb", spec);
    EXPECT_EQ(PageFields({good}),
              (std::vector<std::string>{"Quorvix DQB File", "DQ5713", "DQ5713 firmware 4.0\r\nbeta",
                                        "Copyright 2004, Quorvix", "All Rights Reserved"}));

    TrailerSpec h, version;
    h.Code = 'H';  // a DQ5746KT file, which the uploader accepts
    version.Version = 0;
    // Five empty strings mean a page with empty fields, which differs from no page at all. A
    // selection is refused for its folders or its path, not for its content, so even the missing
    // gone.dqb gets a page.
    const std::vector<std::string> empty(5);
    for (const auto& rejected : {mwtest::MakeTrailerFile("h.dqb", h), mwtest::MakeTrailerFile("v.dqb", version),
                                 mwtest::WriteFixture("short.dqb", "tiny"), mwtest::Folders().Root() / "gone.dqb"})
        EXPECT_EQ(PageFields({rejected}), empty) << rejected << ": the page is there, its fields empty";
}

TEST_F(Fileglancer, DescriptionOfFortyOneCharactersWithoutNulIsShownWholeAndNothingAfterIt) {
    TrailerSpec spec;
    // Forty digits and a final Z: a reader that reserves the last byte for a NUL would lose the Z,
    // and one that looks for a NUL would run on into the next field. Page, tip and column are each
    // checked, since each hands the text over in its own way.
    spec.Description = "0123456789012345678901234567890123456789Z";
    ASSERT_EQ(spec.Description.size(), 41u);
    const auto file = mwtest::MakeTrailerFile("full.dqb", spec);
    EXPECT_EQ(PageFields({file}).value().at(2), spec.Description);
    EXPECT_EQ(Tip(file), "Quorvix Halvin\r\n" + spec.Description);
    EXPECT_EQ(Column(file), spec.Description);
}

TEST_F(Fileglancer, PageIsDialog102WithItsLabelsAndReadOnlyFields) {
    const auto file = mwtest::MakeFirmware("fw.dqb", 'B', 16);
    auto init = Create<IShellExtInit>(IID_IShellExtInit);
    ASSERT_EQ(Select(init, {file}), S_OK);
    QtPropertySheet sheet(QStringLiteral("Properties"));
    init.As<IShellPropSheetExt>(IID_IShellPropSheetExt)->AddPages(&QtPropertySheet::AddPage, sheet.AddPageParameter());
    ASSERT_EQ(sheet.PageCount(), 1);
    EXPECT_EQ(sheet.PageTitle(0), "Quorvix Halvin");
    QtDialogPage* page = sheet.Page(0);
    EXPECT_EQ(page->Template().Id, 102);
    // Sizes are given in dialog units, which depend on the font, so they are converted with the
    // page's own base units before comparing with pixels.
    EXPECT_EQ(page->size(), DialogUnitsRect(page->BaseUnits(), 0, 0, 195, 127).size());
    QStringList labels;
    for (auto* label : page->findChildren<QLabel*>()) labels << label->text();
    // Four labels serve five fields; the order is that in which the page holds its labels.
    EXPECT_EQ(labels, (QStringList{"File type:", "Device type:", "Description:", "Copyright:"}));
    struct Field {
        int Id;
        int X, Y, W, H;
    };
    for (const Field& f : {Field{208, 54, 7, 134, 11}, Field{209, 54, 21, 134, 11}, Field{210, 54, 36, 134, 22},
                           Field{211, 54, 62, 134, 11}, Field{212, 54, 73, 134, 10}}) {
        QWidget* item = page->Item(f.Id);
        ASSERT_TRUE(item) << f.Id;
        EXPECT_EQ(item->geometry(), DialogUnitsRect(page->BaseUnits(), f.X, f.Y, f.W, f.H)) << f.Id;
        // The two kinds of edit field share no read-only property in a common base class, so each
        // is checked through its own type.
        if (auto* line = qobject_cast<QLineEdit*>(item)) {
            EXPECT_TRUE(line->isReadOnly()) << f.Id;
            EXPECT_FALSE(line->hasFrame()) << f.Id;
        } else {
            auto* box = qobject_cast<QPlainTextEdit*>(item);
            ASSERT_TRUE(box) << f.Id;
            EXPECT_EQ(f.Id, 210) << "only the description has several lines";
            EXPECT_TRUE(box->isReadOnly());
        }
    }
    NMHDR apply;
    apply.code = PSN_APPLY;
    // Presets the opposite answer, so the PSNRET_NOERROR read below can only have been written by
    // the page's handling of the message. Send's TRUE says only that the message was handled.
    page->SetMessageResult(PSNRET_INVALID);
    EXPECT_EQ(page->Send(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&apply)), TRUE);
    EXPECT_EQ(page->MessageResult(), PSNRET_NOERROR) << "the page answers that it has no error";
    EXPECT_TRUE(sheet.Apply());
}

TEST_F(Fileglancer, PageKeepsTheLibraryLoadedUntilTheSheetDestroysIt) {
    const auto file = mwtest::MakeFirmware("fw.dqb", 'B', 16);
    // Held by pointer so that the sheet can be destroyed in the middle of the test, before the
    // last check.
    auto sheet = std::make_unique<QtPropertySheet>(QStringLiteral("Properties"));
    {
        // The inner block ends the object's life before the check, so the page alone must be what
        // keeps the library in use.
        auto init = Create<IShellExtInit>(IID_IShellExtInit);
        ASSERT_EQ(Select(init, {file}), S_OK);
        init.As<IShellPropSheetExt>(IID_IShellPropSheetExt)->AddPages(&QtPropertySheet::AddPage, sheet->AddPageParameter());
    }
    EXPECT_EQ(mServer->CanUnloadNow(), S_FALSE);
    sheet->Page(0);
    sheet.reset();
    EXPECT_EQ(mServer->CanUnloadNow(), S_OK);
}

// Plays a property sheet that takes no page. The callback is a static function without an object,
// so its count is static too and has to be reset by the test that reads it.
struct Refusing {
    static inline int Offered = 0;
    static BOOL AddPage(HPROPSHEETPAGE, LPARAM) {
        ++Offered;
        return FALSE;
    }
};

TEST_F(Fileglancer, AddPagesAddsNothingWithoutAFileAndDestroysARefusedPage) {
    auto pages = Create<IShellPropSheetExt>(IID_IShellPropSheetExt);
    Refusing::Offered = 0;
    EXPECT_EQ(pages->AddPages(&Refusing::AddPage, 0), S_OK);
    EXPECT_EQ(Refusing::Offered, 0) << "no file, no page";

    ASSERT_EQ(Select(pages.As<IShellExtInit>(IID_IShellExtInit), {mwtest::MakeFirmware("fw.dqb", 'B', 16)}), S_OK);
    // A refused page is no error for AddPages, but the sheet did not take it over, so the plug-in
    // still owns it and must destroy it.
    EXPECT_EQ(pages->AddPages(&Refusing::AddPage, 0), S_OK);
    EXPECT_EQ(Refusing::Offered, 1);
    // The object's own hold on the library has to end first; a lock that remains after this could
    // only belong to the refused page.
    pages.Reset();
    EXPECT_EQ(mServer->CanUnloadNow(), S_OK) << "the refused page was destroyed and gave its lock back";
    EXPECT_EQ(Create<IShellPropSheetExt>(IID_IShellPropSheetExt)->ReplacePage(0, &Refusing::AddPage, 0), S_OK);
    // Still 1: ReplacePage answered S_OK without offering a page.
    EXPECT_EQ(Refusing::Offered, 1);
}

TEST_F(Fileglancer, InfoTipIsTheTitleAndTheDescriptionOfAnAcceptedFile) {
    TrailerSpec spec;
    // The byte E9 becomes C3 A9 in UTF-8 and 80, the euro sign, becomes E2 82 AC. The space after
    // \x80 matters: an escape takes all hex digits that follow, so an "e" directly behind it would
    // be read as part of the number.
    spec.Description = "Caf\xE9 \x80 edition";  // Windows-1252
    EXPECT_EQ(Tip(mwtest::MakeTrailerFile("fw.dqb", spec)), "Quorvix Halvin\r\nCaf\xC3\xA9 \xE2\x82\xAC edition");
    TrailerSpec h;
    h.Code = 'H';
    EXPECT_EQ(Tip(mwtest::MakeTrailerFile("h.dqb", h)), "E_FAIL");
    EXPECT_EQ(Tip(mwtest::Folders().Root() / "gone.dqb"), "E_FAIL");
    EXPECT_EQ(Tip(mwtest::MakeFolder("folder.dqb")), "E_FAIL");

    auto query = Create<IQueryInfo>(IID_IQueryInfo);
    // Non-null at the start, so the check below shows that the failing call cleared it.
    WCHAR* tip = reinterpret_cast<WCHAR*>(1);
    EXPECT_EQ(query->GetInfoTip(QITIPF_DEFAULT, &tip), E_FAIL) << "no file given";
    EXPECT_EQ(tip, nullptr);
    DWORD flags = 5;
    EXPECT_EQ(query->GetInfoFlags(&flags), S_OK);
    EXPECT_EQ(flags, 0u);
}

TEST_F(Fileglancer, PersistFileTakesAFileNameAndNothingElse) {
    // Load is the one method of this interface that Tip relies on; the others must answer
    // E_NOTIMPL, a clear refusal, rather than claim a success.
    auto persist = Create<IPersistFile>(IID_IPersistFile);
    CLSID id;
    WCHAR* name = nullptr;
    EXPECT_EQ(persist->GetClassID(&id), E_NOTIMPL);
    EXPECT_EQ(persist->IsDirty(), E_NOTIMPL);
    EXPECT_EQ(persist->Save(u"x", TRUE), E_NOTIMPL);
    EXPECT_EQ(persist->SaveCompleted(u"x"), E_NOTIMPL);
    EXPECT_EQ(persist->GetCurFile(&name), E_NOTIMPL);
}

TEST_F(Fileglancer, ColumnInfoDescribesOneColumn) {
    auto columns = Create<IColumnProvider>(IID_IColumnProvider);
    SHCOLUMNINIT init;
    EXPECT_EQ(columns->Initialize(&init), S_OK);
    SHCOLUMNINFO info;
    ASSERT_EQ(columns->GetColumnInfo(0, &info), S_OK);
    EXPECT_EQ(info.scid.fmtid, MakeGuid("{394C3DE0-3C6F-11D2-817B-00C04F797AB7}"));
    EXPECT_EQ(info.scid.pid, 0u);
    EXPECT_EQ(info.vt, VT_BSTR) << "the type of the values GetItemData gives";
    EXPECT_EQ(info.fmt, LVCFMT_LEFT);
    EXPECT_EQ(info.cChars, 32u);
    EXPECT_EQ(info.csFlags, SHCOLSTATE_TYPE_STR);
    EXPECT_EQ(std::u16string(info.wszTitle), u"Quorvix Halvin");
    EXPECT_EQ(std::u16string(info.wszDescription), u"Quorvix Halvin Firmware Description");
    // A host asks for index 0, 1, 2 and so on until it gets S_FALSE, so any other answer here
    // would keep it asking. The largest index is included because it would turn into -1 if it were
    // treated as signed.
    for (DWORD index : {1u, 2u, 0xFFFFFFFFu}) EXPECT_EQ(columns->GetColumnInfo(index, &info), S_FALSE) << index;
    EXPECT_EQ(columns->GetColumnInfo(0, nullptr), E_INVALIDARG);
}

TEST_F(Fileglancer, ColumnValueOnlyForAcceptedDqbFilesInTheColumnsAskedFor) {
    const auto lower = mwtest::MakeFirmware("lower.dqb", 'B', 16, "lower");
    const auto upper = mwtest::MakeFirmware("UPPER.DQB", 'B', 16, "upper");
    const auto mixed = mwtest::MakeFirmware("Mixed.Dqb", 'L', 16, "mixed");
    const auto bin = mwtest::MakeFirmware("valid.bin", 'B', 16, "bin");
    // This name is "dqb" without a dot, so it has no extension, although its last letters match.
    const auto none = mwtest::MakeFirmware("dqb", 'B', 16, "none");
    const auto h = mwtest::MakeFirmware("h.dqb", 'H', 16, "h");
    // The summary set with property 0 is also answered, as the "mixed" row shows. The next two ids
    // each differ from the plug-in's column in one part, the property number or the set, and must
    // be declined.
    const SHCOLUMNID summary{FMTID_SummaryInformation, 0};
    const SHCOLUMNID otherProperty{kFileglanceColumn.fmtid, 1};
    const SHCOLUMNID otherSet{CLSID_MWFileglancer, 0};
    struct Case {
        std::filesystem::path File;
        SHCOLUMNID Column;
        DWORD Attributes;
        std::string Expected;
    };
    // S_FALSE means that the item is not the plug-in's business: another column, a folder, an
    // offline file or another extension. E_FAIL means that the file qualified but its trailer
    // could not be accepted. The attribute rows use the valid lower.dqb, so only the attribute
    // passed in can cause the refusal.
    const Case cases[] = {
        {lower, kFileglanceColumn, FILE_ATTRIBUTE_NORMAL, "lower"},
        {upper, kFileglanceColumn, 0, "upper"},
        {mixed, summary, FILE_ATTRIBUTE_READONLY, "mixed"},
        {lower, otherProperty, 0, "S_FALSE"},
        {lower, otherSet, 0, "S_FALSE"},
        {lower, kFileglanceColumn, FILE_ATTRIBUTE_DIRECTORY, "S_FALSE"},
        {lower, kFileglanceColumn, FILE_ATTRIBUTE_OFFLINE, "S_FALSE"},
        {bin, kFileglanceColumn, 0, "S_FALSE"},
        {none, kFileglanceColumn, 0, "S_FALSE"},
        {h, kFileglanceColumn, 0, "E_FAIL"},
        {mwtest::Folders().Root() / "gone.dqb", kFileglanceColumn, 0, "E_FAIL"},
    };
    for (const Case& c : cases) EXPECT_EQ(Column(c.File, c.Column, c.Attributes), c.Expected) << c.File;

    auto columns = Create<IColumnProvider>(IID_IColumnProvider);
    VARIANT value;
    SHCOLUMNDATA item;
    // Missing arguments are an error, E_INVALIDARG, unlike the blank item further down, which is
    // merely declined.
    EXPECT_EQ(columns->GetItemData(&kFileglanceColumn, nullptr, &value), E_INVALIDARG);
    EXPECT_EQ(columns->GetItemData(&kFileglanceColumn, &item, nullptr), E_INVALIDARG);
    EXPECT_EQ(columns->GetItemData(&kFileglanceColumn, &item, &value), S_FALSE) << "no extension given";
}

} // namespace
