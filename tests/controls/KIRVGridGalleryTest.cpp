// Pictures of the crosspoint grid for a person to look at: the DQ5790 matrix page's grid with gated
// crosspoints, both automixers, AEC cells and a reference error in its red half, with muted crosspoints
// shown and hidden; the bus automixer view in every bus colour with gates open and closed.

#include <gtest/gtest.h>

#include <QImage>

#include "ControlsFixture.h"
#include "Gallery.h"
#include "GridHosts.h"
#include "DQ5790Host.h"

using namespace mwtest;

namespace {

void ExpectPicture(const std::string& path, platform::OleColor mustShow) {
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull()) << path;
    const QRgb wanted = platform::ToQColor(mustShow).rgb();
    bool found = false;
    for (int y = 0; y < image.height() && !found; ++y)
        for (int x = 0; x < image.width() && !found; ++x)
            found = image.pixel(x, y) == wanted;
    EXPECT_TRUE(found) << path << " shows no " << std::hex << mustShow;
}

// A DQ5790 whose matrix has something of everything the grid colours.
void SetUpMatrix(CDQ5790& doc) {
    doc.SetDeviceValue("Input1AutoMixerAssign", vb::Integer(1));
    doc.SetDeviceValue("Input2AutoMixerAssign", vb::Integer(2));
    doc.SetDeviceValue("Input3AutoMixerAssign", vb::Integer(0));
    for (const char* out : {"1", "2", "3", "A"}) {
        doc.SetDeviceValue(std::string("Matrix1") + out + "Mute", false);
        doc.SetDeviceValue(std::string("Matrix1") + out + "Gate", true);
        doc.SetDeviceValue(std::string("Matrix2") + out + "Mute", false);
        doc.SetDeviceValue(std::string("Matrix2") + out + "Gain", vb::Integer(-6));
    }
    doc.SetDeviceValue("Matrix2AGate", true);
    doc.SetDeviceValue("Matrix3BMute", false);
    doc.SetDeviceValue("Matrix3BGain", vb::Integer(-12));
    // Input 4 feeds its own echo canceller's reference.
    doc.SetDeviceValue("Input4AEC", true);
    doc.SetDeviceValue("Input4RefAssign", vb::Integer(1));
    doc.SetDeviceValue("Matrix4R1Mute", false);
    doc.SetDeviceValue("Input5AEC", true);
    doc.SetDeviceValue("Input5RefAssign", vb::Integer(2));
    doc.SetDeviceValue("MatrixAR2Mute", false);
    doc.SetDeviceValue("Input6AEC", false);
    doc.SetDeviceValue("Input6RefAssign", vb::Integer(3));
    doc.SetDeviceValue("Input1Gain", vb::Integer(-10));
    doc.SetDeviceValue("Output1Mute", true);
    doc.SetDeviceValue("Output2NOMAttenuation", true);
}

} // namespace

TEST(Gallery, CrosspointGridOfTheDQ5790Matrix) {
    DQ57xxChain line;
    auto doc = MakeDQ5790(line);
    SetUpMatrix(*doc);
    for (bool hidden : {false, true}) {
        auto* grid = new KIRVGrid;
        LayOutMatrix(*grid, DQ57xxModel::DQ5790);
        grid->SetHideMutedCrosspoints(hidden);
        grid->SetDataSource(doc->Store());
        GallerySheet sheet(hidden ? "DQ5790 matrix, muted crosspoints hidden"
                                  : "DQ5790 matrix, muted crosspoints shown",
                           grid->Width() + 900, grid->Height() + 1500);
        sheet.Place(
            grid, 450, 600,
            "rows 1 and 2 on automixers 1 and 2 with gated crosspoints; input 4 feeds its own reference R1");
        // The second tick draws the errors.
        VClock().Advance(2 * KIRVGrid::kBlinkInterval);
        ExpectPicture(sheet.Save(hidden ? "grid-matrix-hidden" : "grid-matrix"), KIRVGrid::kErrorRed);
    }
}

TEST(Gallery, CrosspointGridOfTheBusAutomixer) {
    auto* grid = new KIRVGrid;
    LayOutBusAutomixer(*grid);
    BusAutomixerDocument doc;
    // Device d: automixer 1 on bus d + 1, automixer 2 on no bus; inputs 1 to 3 open and 4 closed on automixer
    // 1, 5 open and 6 closed on automixer 2, 7 open and 8 closed on none; device 7's automixer 2 on bus 9.
    for (int d = 0; d < 8; ++d) {
        doc.Change(BusAutomixerDocument::BusKey(d, 1), vb::Integer(d + 1));
        for (int i = 1; i <= 6; ++i)
            doc.Change(BusAutomixerDocument::InputKey(d, i, "AutoMixerAssign"), vb::Integer(i <= 4 ? 1 : 2));
        for (int i : {4, 6, 8})
            doc.Change(BusAutomixerDocument::InputKey(d, i, "AutoMixerGateLevel"), false);
    }
    doc.Change(BusAutomixerDocument::BusKey(7, 2), vb::Integer(9));
    grid->SetDataSource(doc.Store());
    GallerySheet sheet("Bus automixer", grid->Width() + 900, grid->Height() + 1500);
    sheet.Place(grid, 450, 600,
                "rows: devices, automixer 1 on buses 1 to 8; columns: inputs (4, 6, 8 gate closed)");
    ExpectPicture(sheet.Save("grid-bus-automixer"), platform::RGB(255, 255, 1));
}
