// The layout check reads the texts of the drawings a window shows: each text's size, as the file gives it and
// its groups and transforms change it, times the scale the picture is drawn at, against the 7 pt floor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/StdPicture.h"
#include "support/WindowLayoutCheck.h"

namespace mwtest {
namespace {

struct DrawingCase {
    const char* What;
    const char* Body;       // the drawing's elements inside a 100 x 100 view box
    int Drawn;              // the side the drawing is drawn at: its file's width and height
    bool OnButton;          // on a 60 px button (icon 52 px) rather than in a picture box
    bool Small;             // the text "Label" is under 7 pt where it is drawn
};

const DrawingCase kCases[] = {
    {"own size, 9 units at 1:1", R"svg(<text x="50" y="50" font-size="9">Label</text>)svg", 100, false, true},
    {"own size, 10 units at 1:1", R"svg(<text x="50" y="50" font-size="10">Label</text>)svg", 100, false, false},
    {"drawn at half its units", R"svg(<text x="50" y="50" font-size="14">Label</text>)svg", 50, false, true},
    {"drawn at twice its units", R"svg(<text x="50" y="50" font-size="5">Label</text>)svg", 200, false, false},
    {"size from the group", R"svg(<g font-size="6"><text x="50" y="50">Label</text></g>)svg", 100, false, true},
    {"size from a style", R"svg(<text x="50" y="50" style="fill:#000;font-size:12px">Label</text>)svg", 100, false, false},
    {"a group's scale", R"svg(<g transform="translate(3 4) scale(0.5)"><text font-size="12">Label</text></g>)svg", 100,
     false, true},
    {"points", R"svg(<text x="50" y="50" font-size="6pt">Label</text>)svg", 100, false, true},
    {"the smallest part of a text", R"svg(<text font-size="12">La<tspan font-size="6">bel</tspan></text>)svg", 100, false,
     true},
    // A 100-unit drawing of 100 px fitted to the button's 52 px icon: 16 units are 8.3 px, 18 are 9.4 px.
    {"a button's icon, fitted", R"svg(<text x="50" y="50" font-size="16">Label</text>)svg", 100, true, true},
    {"a button's icon, large enough", R"svg(<text x="50" y="50" font-size="18">Label</text>)svg", 100, true, false},
    // An icon is never drawn larger than its picture: 20 units of a 40 px picture are 8 px, not 10.4.
    {"a small icon is not enlarged", R"svg(<text x="50" y="50" font-size="20">Label</text>)svg", 40, true, true},
};

TEST(PictureTextSizeCheck, TextsInsideDrawingsAreMeasuredAsDrawn) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    int n = 0;
    for (const DrawingCase& c : kCases) {
        SCOPED_TRACE(c.What);
        const QString file = folder.filePath(QString("drawing%1.svg").arg(n++));
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(QString(R"(<svg xmlns="http://www.w3.org/2000/svg" width="%1" height="%1" viewBox="0 0 100 100">)"
                              R"(<rect width="100" height="100" fill="#ccc"/>%2</svg>)")
                          .arg(c.Drawn)
                          .arg(c.Body)
                          .toUtf8());
        }
        const auto picture = platform::LoadPicture(file.toStdString());
        ASSERT_FALSE(picture->IsEmpty());
        platform::Form window;
        window.resize(320, 320);
        if (c.OnButton) {
            auto* button = new platform::CommandButton(&window);
            button->setGeometry(10, 10, 60, 60);
            button->SetPicture(picture);
        } else {
            auto* box = new platform::PictureBox(&window);
            box->setGeometry(10, 10, 202, 202);
            box->SetPicture(picture);
        }
        window.show();
        QApplication::processEvents();
        const std::vector<std::string> problems = WindowLayoutProblems(window, "drawing");
        const bool listed = std::any_of(problems.begin(), problems.end(), [](const std::string& p) {
            return p.find("picture drawing") != std::string::npos && p.find("\"Label\"") != std::string::npos &&
                   p.find("smaller than the 7 pt") != std::string::npos;
        });
        std::string all;
        for (const std::string& p : problems) all += p + "\n";
        EXPECT_EQ(listed, c.Small) << all;
    }
}

} // namespace
} // namespace mwtest
