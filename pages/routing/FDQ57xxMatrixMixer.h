#pragma once
// The "Matrix Mixer" page of a six-model device: the crosspoint grid of every signal that feeds the matrix
// (rows) into every signal it feeds (columns), with the input gains and faders, the output gains, NOM,
// automixer and AEC reference cells around it; name boxes left of the rows and above the columns, a colour
// legend below, the safety mute, the hide-muted option, "Clear Matrix" and "DXF Drawing...".
//
// A click on a cell, a header or a selection opens the crosspoint dialog for what was clicked. A while after
// the page opens, after each crosspoint dialog closes and after a right click on the telephone crosspoint,
// the page checks that crosspoint and offers to mute it when it is open.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/CSignals.h"
#include "pages/routing/DQ57xxRoutingPage.h"
#include "pages/signalpath/DQ57xxNameFields.h"

class KIRVButton;
class KIRVCheckBox;
class KIRVGrid;
namespace platform {
class CommandButton;
class Label;
class RichTextBox;
class Timer;
} // namespace platform

class FDQ57xxMatrixMixer : public DQ57xxRoutingPage {
    Q_OBJECT

public:
    static constexpr int kInputNameBoxes = 27;
    static constexpr int kOutputNameBoxes = 18;
    static constexpr double kGridLeft = 2025;
    static constexpr double kGridTop = 1560;
    static constexpr double kGridWidth = 11040;
    static constexpr double kGridHeight = 7020;
    static constexpr double kMinimumWidth = 12825;
    static constexpr int kTelephoneCheckDelay = 2000;

    FDQ57xxMatrixMixer();
    ~FDQ57xxMatrixMixer() override;

    KIRVGrid* Matrix;
    std::vector<platform::RichTextBox*> InputName;
    std::vector<platform::RichTextBox*> OutputName;
    std::vector<platform::Label*> lblInputs;
    platform::Label* OutputsTitle;
    std::vector<platform::Label*> lblLegend;
    KIRVButton* GlobalMute;
    KIRVCheckBox* HideMutedCrosspoints;
    platform::CommandButton* ClearMatrix;
    platform::CommandButton* DXFDrawing;
    std::unique_ptr<platform::Timer> DelayTimer;

    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;
    void Destroy() override;

protected:
    void ApplyUserMode(std::int32_t mode) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<CSignals::SignalRef> List(std::int32_t mask) const;
    void Form_Load();
    void Form_Resize();
    void BuildMatrixGrid();
    void ArrangeLegend();
    void BindNameBoxes();
    void ArrangeNameBoxes();

    void HideMutedCrosspoints_Change();
    void ClearMatrix_Click();
    void DXFDrawing_Click();
    void Matrix_CellClick(const std::string& rowName, const std::string& colName, const std::string& name,
                          std::int32_t kind);
    void Matrix_ColClick(const std::string& header, const std::vector<std::string>& names,
                         const std::vector<std::int32_t>& kinds);
    void Matrix_RowClick(const std::string& header, const std::vector<std::string>& names,
                         const std::vector<std::int32_t>& kinds);
    void Matrix_MultiCellClick(const std::vector<std::string>& names, const std::vector<std::int32_t>& kinds);
    void Matrix_RightClick(const std::vector<std::string>& names);
    void RestartDelayTimer();
    void DelayTimer_Tick();
    void CheckTelephoneCrosspoint();

    DQ57xxNameFields mNames;
    bool mLayoutPending = false;
};
