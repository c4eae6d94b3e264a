#pragma once
// The "DXF Drawings" window of a six-model device: fills the model's System or Matrix Mixer drawing template
// with the device's present settings, shows it (left button zooms in, right button out) and exports it.
//
// Every drawing starts from its template file; a template that cannot be read is reported by name and
// leaves nothing to export. A failed export says why, and leaves no partial file.

#include <string>
#include <vector>

#include "framework/ViewForm.h"

class IAttributeStore;
namespace platform {
class ComboBox;
class CommandButton;
class DxfView;
class Label;
} // namespace platform

class FDQ57xxDXF : public ViewForm {
    Q_OBJECT

public:
    FDQ57xxDXF();
    ~FDQ57xxDXF() override;

    platform::Label* lblSelect;
    platform::ComboBox* comboSelect;
    platform::CommandButton* cmdExportDXF;
    // The zoom explanation: "Zoom In:" and "Zoom Out:" beside their mouse buttons.
    std::vector<platform::Label*> lblZoom;
    platform::DxfView* DXFReader1;

    void Show(const std::string& index) override;
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;
    void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr) override;

    // The model's template name: the friendly name, the DQ5746e drawing with the DQ5746's templates.
    std::string TemplateName() const;
    // The file name the export proposes for the selected drawing.
    std::string ProposedFileName() const;

private:
    void comboSelect_Click();
    void cmdExportDXF_Click();
    void DXFReader1_MouseDown(int button, double x, double y);
    void Form_Resize();
    void Form_KeyDown(int& keyCode, int shift);
    void Draw(bool matrix);
    void SystemRules();
    void MatrixRules();
    void HatchSystem(double x, double y);
    void HatchMatrix(double x, double y, int automixer);
    vb::Variant Value(const std::string& key) const;
    std::string ValueText(const std::string& key) const;
    bool ValueTrue(const std::string& key) const;

    IAttributeStore* mStore = nullptr;
    std::vector<double> mCellLefts, mCellTops, mRowLines, mColumnLines;
    bool mFilled = false;
};
