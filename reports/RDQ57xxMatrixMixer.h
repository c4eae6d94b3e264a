#pragma once
// The matrix mixer of a DQ57xx device as a crosspoint table: a row per matrix input (inputs, bus submix
// returns, signal generator), a column per matrix output (outputs, submixes, references), the input's gain and
// fader at the left, the microphones' automixer and echo-canceller reference at the right, the outputs' gains
// and NOM attenuation above and the columns' names below. The columns differ by model, so their cells are made
// when the data is initialised; a cell's look is set row by row.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/CSignals.h"
#include "reports/RDQ57xxSubReport.h"

namespace reports {

class RDQ57xxMatrixMixer : public RDQ57xxSubReport {
public:
    RDQ57xxMatrixMixer();

protected:
    void DataInitialize() override;
    void FetchData(bool& eof) override;

private:
    using SignalList = std::shared_ptr<CSignals::SignalCollection>;

    void AddColumnHeaderLabel(std::int16_t i, const std::string& title);
    void AddHeaderGainCell(std::int16_t i, const std::string& title);
    void AddNOMCell(std::int16_t i, const std::string& title);
    void AddGrayedHeaderCell(std::int16_t i, const std::string& rowCell);
    void AddCrosspointCell(std::int16_t i, const std::string& title);
    void AddColumnNameCell(std::int16_t i, const std::string& title);
    void PlaceAutomixerColumns(std::int16_t n);
    void FillCrosspoint(const std::string& in, const std::string& out, bool gate);
    void BlankCell(std::int16_t position, bool white);

    void FillHeaderValues();
    void FillInputRow(const CSignal& input);
    void FillBusReturnRow(const CSignal& busReturn);
    void FillSignalGeneratorRow();
    void BlankAutomixerCells();

    vb::Variant Stored(const std::string& key) const;
    bool HasMicrophones() const { return mMicrophones && mMicrophones->Count() > 0; }
    int ColumnCount() const { return mColumns ? mColumns->Count() : 0; }

    SignalList mOutputs, mColumns, mRows, mInputs, mBusReturns, mSignalGenerator, mMicrophones, mReferences;
    std::int16_t mRow = 0;
};

} // namespace reports
