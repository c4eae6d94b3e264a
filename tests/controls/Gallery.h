#pragma once
// Pictures of the controls for a person to look at: each sheet is a panel of the program's front-panel
// colour with the controls placed on it and a legend under each, saved as a PNG under the build's
// controls folder (MW_GALLERY_DIR, else "controls" beside the test's working folder, the build's bin).

#include <QLabel>
#include <QWidget>
#include <string>

namespace mwtest {

class GallerySheet : public QWidget {
public:
    // width and height in twips.
    GallerySheet(const std::string& title, double width, double height);
    ~GallerySheet() override;

    // Places a control at twips and writes the legend under it.
    template <typename T>
    T* Place(T* control, double left, double top, const std::string& legend) {
        control->setParent(this);
        control->Move(left, top, control->Width(), control->Height());
        Legend(left, top + control->Height() + 45, control->Width(), legend);
        return control;
    }
    void Legend(double left, double top, double width, const std::string& text);
    void Heading(double left, double top, const std::string& text);

    // Renders the sheet and saves it; returns the file written.
    std::string Save(const std::string& name);

    static std::string Folder();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::string mTitle;
};

} // namespace mwtest
