// The "DXF Drawings" window and its templates: a DQ5790 filled, exported and read back by ezdxf; every
// template read by ezdxf and checked against its model; the failures (missing template, failed write,
// cancelled export) and the drawing control's own round trip.

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdlib.h>

#include "RoutingPageFixture.h"
#include "framework/CDataSource.h"
#include "framework/CSignal.h"
#include "framework/UserFileFolder.h"
#include "pages/FDQ57xxDXF.h"
#include "pages/routing/FDQ57xxMatrixMixer.h"
#include "platform/dxf/DxfView.h"
#include "platform/system/Folders.h"
#include "platform/ui/ComboBox.h"
#include "support/ProcessRunner.h"

namespace mwtest {
namespace {

// Runs the Python script on the file and parses what it printed as one JSON object. Output that is
// no JSON gives an empty object, which would also count zero errors, so the exit status is checked
// here; the check records a failure without stopping the caller.
QJsonObject ReadDxfWithEzdxf(const std::filesystem::path& file) {
    const ProcessResult r =
        RunProcess("/usr/bin/python3", {MW_SOURCE_DIR "/tests/oracles/read_dxf.py", file.string()}, mwtest::kProcessLimitMs);
    EXPECT_EQ(r.ExitStatus, 0) << r.Output;
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.Output)).object();
}

// Reads in binary mode so that line ends come through unchanged; the template test compares this
// text with DxfDocument::Text(). A file that cannot be opened gives an empty string.
std::string DxfFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The exported text whose alignment point is (x, y).
std::string DxfTextAt(const QJsonObject& drawing, double x, double y, bool* found = nullptr) {
    // Compares within 1e-6, since the coordinates are computed doubles. The first text in file
    // order at the point wins.
    for (const auto& t : drawing["texts"].toArray()) {
        const QJsonObject o = t.toObject();
        if (std::abs(o["ax"].toDouble() - x) < 1e-6 && std::abs(o["ay"].toDouble() - y) < 1e-6) {
            if (found) *found = true;
            return o["text"].toString().toStdString();
        }
    }
    if (found) *found = false;
    return "<none>";
}

// Counts the block references whose insertion point is (x, y). A count rather than a yes or no
// lets an expected 1 also catch a hatch that was added twice.
int DxfInsertsAt(const QJsonObject& drawing, const std::string& block, double x, double y) {
    int n = 0;
    for (const auto& i : drawing["inserts"].toArray()) {
        const QJsonObject o = i.toObject();
        if (o["block"].toString().toStdString() == block && std::abs(o["x"].toDouble() - x) < 1e-6 &&
            std::abs(o["y"].toDouble() - y) < 1e-6)
            ++n;
    }
    return n;
}

// Counts the references to a block wherever they stand. An empty name counts references that name
// no block.
int DxfInsertsOf(const QJsonObject& drawing, const std::string& block) {
    int n = 0;
    for (const auto& i : drawing["inserts"].toArray()) n += i.toObject()["block"].toString().toStdString() == block;
    return n;
}

// Cuts out the key between the first two dollar signs: "$Matrix1AGain$" has them at 0 and 13 and
// gives the 12 characters "Matrix1AGain". Text with no dollar sign, or with just one, gives an
// empty string. A second placeholder in the same text is not looked at.
std::string DxfPlaceholder(const std::string& text) {
    const auto p = text.find('$');
    if (p == std::string::npos) return {};
    const auto q = text.find('$', p + 1);
    return q == std::string::npos ? std::string() : text.substr(p + 1, q - p - 1);
}

// A folder of the test's own, gone with it.
class DxfExportFolder {
public:
    DxfExportFolder() {
        // mkdtemp writes the generated letters over the X's in place, so it needs a writable
        // buffer, and pattern holds the real folder name after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "mw-dxf-XXXXXX").string();
        mPath = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::temp_directory_path();
    }
    ~DxfExportFolder() {
        // With an error_code, remove_all reports a file system error there instead of throwing,
        // and an exception leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

// The helpers work on the fixture's current document, so OpenDevice has to come before them. The
// usual order is OpenDevice, SetValue, OpenDrawings, Select and then Export. The export folder is
// a member, so every test starts with an empty one of its own.
class DXFDrawingsTest : public RoutingPageFixture {
protected:
    // The cast gives null if the factory shows no view or one of another type, which is why
    // callers assert the result before using it.
    FDQ57xxDXF* OpenDrawings() {
        auto* view = dynamic_cast<FDQ57xxDXF*>(factory->ShowView("FDQ57xxDXF", doc, ""));
        QApplication::processEvents();
        return view;
    }
    void Select(FDQ57xxDXF* window, const char* which) {
        // Switches the drawing by a notification to the views of the document, "ShowSystem" or
        // "ShowMatrix", not through the window's combo box. It has to be sent after the window is
        // open, as the window receives it as one of those views.
        doc->UpdateAllViews(doc, which, vb::Variant(vb::ObjectRef()));
        QApplication::processEvents();
        (void)window;
    }
    std::filesystem::path Export(FDQ57xxDXF* window, const std::string& name) {
        const auto path = folder.Path() / name;
        // The answer is queued before the click, because the click itself brings up the save
        // dialog. The path is returned whether or not a file was written there.
        Prompter().ExpectSave(path.string());
        QTest::mouseClick(window->cmdExportDXF, Qt::LeftButton);
        QApplication::processEvents();
        return path;
    }
    void SetValue(const std::string& key, const vb::Variant& value) { Store(doc).SetDeviceValue(key, value); }

    DxfExportFolder folder;
};

TEST_F(DXFDrawingsTest, AFilledDQ5790ExportsWhatItsSettingsSay) {
    // The same settings are exported at IDs 3 and 5. The difference shows in the bus part, where
    // channel 3 is the unit's own for F03 and another unit's for F05.
    for (const std::string address : {"F03", "F05"}) {
        SCOPED_TRACE(address);
        OpenDevice(RoutingModels()[0], address);
        SetValue("Input1Label", vb::Variant(std::string("Lectern")));
        SetValue("Input2AEC", vb::Variant(true));
        // Reference 2 on an input with AEC on is expected as "R2" in the AEC column; input 3, with
        // AEC off, is expected to leave that cell blank.
        SetValue("Input2RefAssign", vb::Variant(std::int16_t(2)));
        SetValue("Input3AEC", vb::Variant(false));
        SetValue("Input1AutoMixerAssign", vb::Variant(std::int16_t(0)));
        SetValue("Input2AutoMixerAssign", vb::Variant(std::int16_t(1)));
        SetValue("Input3AutoMixerAssign", vb::Variant(std::int16_t(2)));
        SetValue("Output1NOMAttenuation", vb::Variant(true));
        SetValue("Output2NOMAttenuation", vb::Variant(false));
        // The gain is set although the crosspoint is muted: the cell must stay empty, so a "-8"
        // there would show that the mute was ignored.
        SetValue("Matrix3AGain", vb::Variant(std::int16_t(-8)));
        SetValue("Matrix3AMute", vb::Variant(true));
        SetValue("Matrix3AGate", vb::Variant(true));
        SetValue("Matrix1BGain", vb::Variant(std::int16_t(-9)));
        SetValue("Matrix1BMute", vb::Variant(false));
        SetValue("MatrixWB3WM0Gain", vb::Variant(std::int16_t(-6)));
        SetValue("MatrixWB3WM0Mute", vb::Variant(false));
        SetValue("MatrixPB3PM0Gain", vb::Variant(std::int16_t(-4)));
        SetValue("MatrixPB3PM0Mute", vb::Variant(false));
        SetValue("Input1FiltersEnable", vb::Variant(true));
        SetValue("Input2FiltersEnable", vb::Variant(false));
        // An automixer the drawing has no hatch for: a gated crosspoint on it adds no block reference.
        SetValue("Input4AutoMixerAssign", vb::Variant(std::int16_t(3)));
        SetValue("Matrix4AGate", vb::Variant(true));

        FDQ57xxDXF* window = OpenDrawings();
        ASSERT_TRUE(window);
        // A newly opened window has no drawing selected, so there is nothing to export yet.
        EXPECT_FALSE(window->cmdExportDXF->isEnabled());
        Select(window, "ShowMatrix");
        // In the combo box, entry 0 is the system drawing and entry 1 the matrix.
        EXPECT_EQ(window->comboSelect->ListIndex(), 1);
        EXPECT_TRUE(window->cmdExportDXF->isEnabled());
        // The picture's name carries no address, so a second pass would overwrite the first one's
        // picture.
        if (address == "F03") SaveScreenshot(*window, "dxf-DQ5790-Matrix-filled.png");
        const QJsonObject m = ReadDxfWithEzdxf(Export(window, "matrix" + address + ".dxf"));
        EXPECT_EQ(m["errors"].toArray().size(), 0);
        // Cell (row r, column c) has its centre at (c + 0.5, -0.5 r - 0.25); the Mixer column is 21, AEC 22.
        EXPECT_EQ(DxfTextAt(m, 0.5, -1.75), "Lectern");
        EXPECT_EQ(DxfTextAt(m, 22.5, -2.25), "R2");
        EXPECT_EQ(DxfTextAt(m, 22.5, -2.75), "");
        EXPECT_EQ(DxfTextAt(m, 21.5, -1.75), "-");
        EXPECT_EQ(DxfTextAt(m, 21.5, -2.25), "1");
        // A hatch is placed by the top left corner of its cell, (c, -0.5 r), while texts are found
        // by the centre. Input 2 is row 4, so its hatch in the Mixer column stands at (21, -2.0)
        // and its text at (21.5, -2.25).
        EXPECT_EQ(DxfInsertsAt(m, "HATCH_1", 21, -2.0), 1);
        EXPECT_EQ(DxfTextAt(m, 21.5, -2.75), "2");
        EXPECT_EQ(DxfInsertsAt(m, "HATCH_2", 21, -2.5), 1);
        EXPECT_EQ(DxfTextAt(m, 3.5, -1.25), "On");
        EXPECT_EQ(DxfTextAt(m, 4.5, -1.25), "Off");
        // The muted, gated crosspoint of mic 3 on automixer 2 into A: empty, and hatched.
        EXPECT_EQ(DxfTextAt(m, 11.5, -2.75), "");
        EXPECT_EQ(DxfInsertsAt(m, "HATCH_2", 11, -2.5), 1);
        EXPECT_EQ(DxfTextAt(m, 12.5, -1.75), "-9");
        EXPECT_EQ(DxfInsertsOf(m, ""), 0);
        EXPECT_EQ(DxfTextAt(m, 21.5, -3.25), "3");
        // Input 4 is row 6, so a hatch for its gated crosspoint into A would stand at (11, -3.0).
        // Automixer 3 shows as a number only.
        EXPECT_EQ(DxfInsertsAt(m, "HATCH_1", 11, -3.0) + DxfInsertsAt(m, "HATCH_2", 11, -3.0), 0);
        // The bus part: W channel 3 is this unit's own at ID 3; bus P has no telephone to hide on a DQ5790.
        EXPECT_EQ(DxfTextAt(m, 3.875, -16.8), address == "F03" ? "" : "-6");
        // A bus takes 3 units across and a device ID a quarter unit, with the text in the middle:
        // x = 3 b + 0.25 ID + 0.125. Bus P is b = 0, so ID 3 gives 0.875; bus W is b = 1 and gives
        // 3.875. The 30 matrix rows put the top of the bus part at -30 * 0.5 - 1.5 = -16.5, and
        // the text 0.3 below it.
        EXPECT_EQ(DxfTextAt(m, 0.875, -16.8), "-4");
        // The marks move with the unit's own ID: on the first bus at 0.75 for F03 and at 1.25 for
        // F05, once on each of the five buses.
        const int id = std::stoi(address.substr(1));
        for (int b = 0; b < 5; ++b) EXPECT_EQ(DxfInsertsAt(m, "DQBUSMARK", b * 3.0 + 0.25 * id, -16.5), 1) << b;
        // A dollar sign left in any text would mean a placeholder that was not filled in.
        for (const auto& t : m["texts"].toArray()) {
            EXPECT_EQ(t.toObject()["text"].toString().indexOf('$'), -1) << t.toObject()["text"].toString().toStdString();
        }

        // System: the text around a placeholder goes, a marker that is True hatches nothing, False hatches.
        Select(window, "ShowSystem");
        if (address == "F03") SaveScreenshot(*window, "dxf-DQ5790-System-filled.png");
        const QJsonObject s = ReadDxfWithEzdxf(Export(window, "system" + address + ".dxf"));
        EXPECT_EQ(s["errors"].toArray().size(), 0);
        bool found = false;
        for (const auto& t : s["texts"].toArray())
            if (t.toObject()["text"].toString() == "Lectern") found = true;
        EXPECT_TRUE(found);
        // These two cells belong to the filters of inputs 1 and 2, which were set to True and
        // False above.
        EXPECT_EQ(DxfInsertsAt(s, "HATCH", 3.0, 0.0), 0);
        EXPECT_EQ(DxfInsertsAt(s, "HATCH", 3.0, -0.75), 1);
        // A second pass starts from the template again: the same hatches, not twice as many.
        const int hatches = DxfInsertsOf(s, "HATCH");
        // Leaves the system drawing and comes back to it, this time through the combo box, so that
        // the filling runs again after hatches had already been added once.
        Select(window, "ShowMatrix");
        window->comboSelect->SetListIndex(0);
        QApplication::processEvents();
        EXPECT_EQ(DxfInsertsOf(ReadDxfWithEzdxf(Export(window, "again" + address + ".dxf")), "HATCH"), hatches);
        // The next address needs a window of its own, since the pass begins by expecting a
        // disabled export button.
        window->Destroy();
        QApplication::processEvents();
    }
}

// The steps build on one another: the first export sets the last used folder and leaves the one
// file that the later count expects.
TEST_F(DXFDrawingsTest, FailuresSayWhatWentWrongAndWriteNothing) {
    OpenDevice(RoutingModels()[1], "H03");  // a DQ5746e draws with the DQ5746's templates
    SetValue("Input1Label", vb::Variant(std::string("Two\r\nlines")));
    FDQ57xxDXF* window = OpenDrawings();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->TemplateName(), "DQ5746");
    Select(window, "ShowSystem");
    // The proposed name keeps the device's own model, DQ5746e, although the template comes from
    // the DQ5746.
    EXPECT_EQ(window->ProposedFileName(), "DQ5746eSystem.dxf");
    // A line break in a label becomes blanks: the file keeps its groups. The dialog opens where the user
    // keeps files, and the folder written to becomes the last one used.
    const std::string before = UserFileFolder();
    const QJsonObject s = ReadDxfWithEzdxf(Export(window, "crlf.dxf"));
    // Compared with the value read before the export, because the export itself changes
    // UserFileFolder().
    EXPECT_EQ(Prompter().LastFileDialogFolder(), before);
    EXPECT_EQ(UserFileFolder(), folder.Path().string());
    EXPECT_EQ(s["errors"].toArray().size(), 0);
    bool found = false;
    // The carriage return and the line feed become one blank each, hence two blanks between the
    // words.
    for (const auto& t : s["texts"].toArray())
        if (t.toObject()["text"].toString() == "Two  lines") found = true;
    EXPECT_TRUE(found);

    // Cancelled: nothing written. A folder that is not there: the reason, and no file.
    Prompter().ExpectSave("");
    // The empty path queued above stands for a cancelled dialog.
    QTest::mouseClick(window->cmdExportDXF, Qt::LeftButton);
    EXPECT_EQ(Prompter().LastFileDialogFolder(), folder.Path().string());
    const auto missing = folder.Path() / "no such folder" / "x.dxf";
    Prompter().ExpectSave(missing.string());
    // This click leads to two prompts, first the save dialog and then the message, so both answers
    // are queued before it.
    Prompter().ExpectMsgBox("could not be written to " + missing.string(), platform::vbOK);
    QTest::mouseClick(window->cmdExportDXF, Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(missing));
    // The single entry is crlf.dxf from the first export; neither the cancelled nor the failed one
    // left anything behind, not even a partial file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    // A template that cannot be read: the box, and nothing to export.
    const auto program = platform::ProgramFolder();
    // The export folder has no "templates" folder in it, so the template cannot be found. The real
    // program folder is put back right after the selection, because the steps below load a real
    // template again.
    platform::SetProgramFolder(folder.Path());
    Prompter().ExpectMsgBox("The drawing template DQ5746mtpl.dxf could not be read.", platform::vbOK);
    Select(window, "ShowMatrix");
    platform::SetProgramFolder(program);
    // The button was enabled by the system drawing before; a failed load has to disable it again.
    EXPECT_FALSE(window->cmdExportDXF->isEnabled());
    EXPECT_EQ(Prompter().History().back().Title, "DXF Drawings");

    // Zoom: the left button doubles the scale about the click, the right one halves it.
    Select(window, "ShowSystem");
    const double scale = window->DXFReader1->Scale();
    QTest::mouseClick(window->DXFReader1, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_DOUBLE_EQ(window->DXFReader1->Scale(), 2 * scale);
    QTest::mouseClick(window->DXFReader1, Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_DOUBLE_EQ(window->DXFReader1->Scale(), scale);
    window->Resize.Raise();
    window->SetWidth(100);
    window->SetHeight(900);
    // The window is now too small for what surrounds the drawing. The control must end at a size
    // of 0 and not go negative.
    EXPECT_EQ(window->DXFReader1->Width(), 0);
    EXPECT_EQ(window->DXFReader1->Height(), 0);
}

TEST_F(DXFDrawingsTest, TheTelephoneHidesTheOwnPChannelAndAMissingMarkerHatches) {
    OpenDevice(RoutingModels()[2], "B03");
    SetValue("MatrixPB3PM0Gain", vb::Variant(std::int16_t(-4)));
    SetValue("MatrixPB3PM0Mute", vb::Variant(false));
    SetValue("MatrixPB2PM0Gain", vb::Variant(std::int16_t(-7)));
    SetValue("MatrixPB2PM0Mute", vb::Variant(false));
    SetValue("Input1FiltersEnable", vb::Variant(true));
    FDQ57xxDXF* window = OpenDrawings();
    ASSERT_TRUE(window);
    Select(window, "ShowMatrix");
    // The DQ5746's matrix has 27 rows: its bus part starts 1.5 below them.
    const QJsonObject m = ReadDxfWithEzdxf(Export(window, "matrix.dxf"));
    // Gives -13.5 - 1.5 = -15, so the texts stand at -15.3. The own channel, ID 3, is at x = 0.875
    // and is blank although it is unmuted at -4; ID 2 at 0.625 shows its -7.
    const double busTop = -27 * 0.5 - 1.5;
    EXPECT_EQ(DxfTextAt(m, 0.875, busTop - 0.3), "");
    EXPECT_EQ(DxfTextAt(m, 0.625, busTop - 0.3), "-7");

    // A marker naming no attribute of the device hatches its cell.
    platform::DxfDocument edited;
    const auto program = platform::ProgramFolder();
    ASSERT_TRUE(edited.Load(program / "templates" / "DQ5746stpl.dxf"));
    bool changed = false;
    // Only the first matching marker is renamed. The assertion after the loop fails the test if
    // the template has no such marker, as the hatch check would then prove nothing.
    for (const auto& e : edited.Entities())
        if (!changed && e->LayerName() == "MARKERS" && e->Text() == "Input1FiltersEnable") {
            e->SetText("NoSuchSetting");
            changed = true;
        }
    ASSERT_TRUE(changed);
    // Builds a small program folder holding just the edited system template, which is enough
    // because only the system drawing is selected while it is in force.
    std::filesystem::create_directories(folder.Path() / "program" / "templates");
    ASSERT_TRUE(edited.Save(folder.Path() / "program" / "templates" / "DQ5746stpl.dxf"));
    platform::SetProgramFolder(folder.Path() / "program");
    Select(window, "ShowSystem");
    platform::SetProgramFolder(program);
    const QJsonObject s = ReadDxfWithEzdxf(Export(window, "system.dxf"));
    // Input1FiltersEnable is True here, which by itself leaves this cell unhatched, so the hatch
    // can only come from the unknown name.
    EXPECT_EQ(DxfInsertsAt(s, "HATCH", 3.0, 0.0), 1);
}

TEST_F(DXFDrawingsTest, TheDeviceMenuAndTheMatrixPageOpenTheirDrawings) {
    FDQ57xxPropertyPage* page = OpenDevice(RoutingModels()[0], "F03");
    ASSERT_TRUE(page);
    Prompter().ExpectMsgBox("Do you want to generate a DXF drawing for DQ5790:03?", platform::vbYes);
    ChooseFromPopup("DQ5790:03", "mnuDevicePopup_DXFOutput");
    FDQ57xxDXF* window = nullptr;
    // The menu choice hands back no window, so it is looked up among the factory's views.
    for (IView* view : factory->Views())
        if (auto* w = dynamic_cast<FDQ57xxDXF*>(view)) window = w;
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->comboSelect->ListIndex(), 0);
    EXPECT_TRUE(window->cmdExportDXF->isEnabled());

    // The matrix page's button shows the same window on the matrix drawing; No opens nothing.
    auto* matrix = ShowTab<FDQ57xxMatrixMixer>(page, "Matrix Mixer");
    ASSERT_TRUE(matrix);
    Prompter().ExpectMsgBox("Do you want to generate a DXF drawing for DQ5790:03?", platform::vbNo);
    QTest::mouseClick(matrix->DXFDrawing, Qt::LeftButton);
    EXPECT_EQ(window->comboSelect->ListIndex(), 0);
    Prompter().ExpectMsgBox("Do you want to generate a DXF drawing for DQ5790:03?", platform::vbYes);
    QTest::mouseClick(matrix->DXFDrawing, Qt::LeftButton);
    QApplication::processEvents();
    int windows = 0;
    // Counts the drawing windows to prove that the matrix page's button reused the open one
    // instead of adding a second.
    for (IView* view : factory->Views()) windows += dynamic_cast<FDQ57xxDXF*>(view) ? 1 : 0;
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(window->comboSelect->ListIndex(), 1);
}

TEST_F(DXFDrawingsTest, EveryTemplateReadsCleanAndFitsItsModel) {
    const auto folderOfTemplates = platform::ProgramFolder() / "templates";
    for (std::size_t k = 0; k < RoutingModels().size(); ++k) {
        const RoutingModel& m = RoutingModels()[k];
        const std::string model = DQ57xxModelName(m.Model);
        SCOPED_TRACE(model);
        // A class may already be registered with the factory, so it is added only when absent.
        if (!factory->DocumentTemplates().Contains(m.ClassName)) factory->AddDocumentTemplate(model, m.ClassName);
        auto test = std::make_shared<TestModelDocument>(FixtureOf(m.Model), TestModelDocument::ModelSettingsTable);
        test->Create(m.ClassName + " doc", factory->DocumentTemplates().Item(m.ClassName), chain, factory);
        ASSERT_TRUE(test->Store());
        auto& engine = dynamic_cast<IDQ57xx&>(*test);
        const std::string name = model == "DQ5746e" ? "DQ5746" : model;
        // Collects the signals that match the mask, and the group if one is given. A null list
        // from the engine gives an empty vector.
        auto titles = [&engine](std::int32_t mask, const std::string& group = {}) {
            std::vector<CSignals::SignalRef> out;
            if (auto list = engine.Signals(mask, group))
                for (const auto& s : list->Items()) out.push_back(s);
            return out;
        };
        for (const char* kind : {"stpl.dxf", "mtpl.dxf"}) {
            const auto path = folderOfTemplates / (name + kind);
            SCOPED_TRACE(path.filename().string());
            platform::DxfDocument d;
            std::string reason;
            ASSERT_TRUE(d.Load(path, &reason)) << reason;
            EXPECT_EQ(d.Text(), DxfFileText(path));  // unchanged, it saves as it was read
            // Holds the whole texts, so a placeholder is found below only if it stands alone in
            // its text. Being a set, it tells whether a text occurs, not how often.
            std::set<std::string> texts;
            for (const auto& e : d.Entities()) {
                if (e->EntityType() != "TEXT") continue;
                // On the MARKERS layer the whole text is the setting's name; elsewhere the name
                // stands between dollar signs. Plain captions give an empty key and are skipped,
                // and any other key has to exist in the model's store.
                const std::string key = e->LayerName() == "MARKERS" ? e->Text() : DxfPlaceholder(e->Text());
                texts.insert(e->Text());
                if (!key.empty()) {
                    EXPECT_TRUE(test->Store()->GetAttribute(key)) << key;
                }
            }
            if (std::string(kind) == "mtpl.dxf") {
                // Every pairing needs its gain text: signals titled "3" and "A" ask for
                // "$Matrix3AGain$".
                for (const auto& in : titles(256))
                    for (const auto& out : titles(512))
                        EXPECT_EQ(texts.count("$Matrix" + in->Title() + out->Title() + "Gain$"), 1u) << in->Title() << out->Title();
                // Pairs a mix only with the channels of its own group. The channel's title comes
                // first in the name, as in "MatrixWB3WM0Gain".
                for (const auto& mix : titles(2048))
                    for (const auto& channel : titles(1024, mix->Group()))
                        EXPECT_EQ(texts.count("$Matrix" + channel->Title() + mix->Title() + "Gain$"), 1u);
                for (const auto& e : d.Entities()) {
                    if (e->EntityType() == "LINE" && e->LayerName() == "HORIZONTALLINES") {
                        // In a DXF LINE, group 21 is the y of the end point, so this requires the
                        // line to be exactly level.
                        EXPECT_DOUBLE_EQ(e->y0(), e->Number(21));
                    }
                }
            } else {
                // Every marker lies in a cell, and every cell is one hatch block big.
                std::vector<std::array<double, 4>> cells;
                for (const auto& e : d.Entities()) {
                    if (e->EntityType() != "POLYLINE" || e->LayerName() != "HATCHABLE") continue;
                    // The limits start far outside the drawing, so the first vertex replaces them
                    // and the loop ends with the cell's bounding box.
                    double l = 1e9, r = -1e9, t = -1e9, b = 1e9;
                    for (const auto& v : e->Vertexes()) {
                        l = std::min(l, v.x0), r = std::max(r, v.x0), t = std::max(t, v.y0), b = std::min(b, v.y0);
                    }
                    EXPECT_DOUBLE_EQ(r - l, 1.0);
                    EXPECT_DOUBLE_EQ(t - b, 0.5);
                    // The order is left, right, bottom, top; the marker check below reads the
                    // entries by these positions.
                    cells.push_back({l, r, b, t});
                }
                for (const auto& e : d.Entities()) {
                    if (e->EntityType() != "TEXT" || e->LayerName() != "MARKERS") continue;
                    EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [&](const auto& c) {
                        // The comparisons are strict, so a marker on the border between two cells
                        // counts as being in neither.
                        return e->x0() > c[0] && e->x0() < c[1] && e->y0() > c[2] && e->y0() < c[3];
                    })) << e->Text();
                }
            }
            // Skips only the reading by ezdxf. The checks above have already run against the
            // DQ5746e's own settings and signals.
            if (k == 1) continue;  // the DQ5746e shares the DQ5746's files
            const QJsonObject o = ReadDxfWithEzdxf(path);
            EXPECT_EQ(o["version"].toString(), "AC1009");
            EXPECT_EQ(o["codepage"].toString(), "ANSI_1252");
            EXPECT_EQ(o["errors"].toArray().size(), 0);
            for (const char* layer : {"LABELS", "HORIZONTALLINES", "VERTICALLINES", "HATCHABLE", "DQBUSBLOCKS"})
                EXPECT_TRUE(o["layers"].toObject().contains(layer)) << layer;
            // The layer must be off because its texts are setting names, which are not meant to
            // show in the drawing.
            EXPECT_TRUE(o["layers"].toObject()["MARKERS"].toObject()["off"].toBool());
            // The blocks reach from (0, -0.5) to (1, 0), so their origin is the top left corner.
            // Inserted at a cell's top left corner, a block covers exactly that cell.
            for (const char* block : {"HATCH", "HATCH_1", "HATCH_2"}) {
                const QJsonObject b = o["blocks"].toObject()[block].toObject();
                EXPECT_EQ(b["min"].toArray()[0].toDouble(), 0) << block;
                EXPECT_EQ(b["max"].toArray()[0].toDouble(), 1.0) << block;
                EXPECT_EQ(b["min"].toArray()[1].toDouble(), -0.5) << block;
                EXPECT_EQ(b["max"].toArray()[1].toDouble(), 0) << block;
            }
        }
    }
}

TEST_F(DXFDrawingsTest, EachTemplateDrawnOnItsModel) {
    // Index 1 is left out, as the DQ5746e draws with the DQ5746's templates.
    for (std::size_t k : {0u, 2u, 3u, 4u, 5u}) {
        const RoutingModel& m = RoutingModels()[k];
        const std::string model = DQ57xxModelName(m.Model);
        SCOPED_TRACE(model);
        OpenDevice(m, "F03");
        FDQ57xxDXF* window = OpenDrawings();
        ASSERT_TRUE(window);
        for (const auto& [which, shot] : {std::pair{"ShowSystem", "-System.png"}, std::pair{"ShowMatrix", "-Matrix.png"}}) {
            Select(window, which);
            EXPECT_TRUE(window->cmdExportDXF->isEnabled());
            // The pictures are only saved, not compared; what the test checks is that both
            // drawings load and can be exported.
            SaveScreenshot(*window, "dxf-" + model + shot);
        }
        window->Destroy();
        QApplication::processEvents();
    }
}

} // namespace
} // namespace mwtest
