#pragma once
// One cell of the crosspoint grid's model: what the cell is, which attributes it follows (by its name), and
// the values and colours it shows. The grid keeps one per inner-grid cell, indexed (row, column) from 0.

#include <cstdint>
#include <string>

#include "platform/ui/Colors.h"

struct GridCell {
    // The cell types are bits, so that a lookup takes a sum of them as its mask.
    enum Kind : std::int32_t {
        Plain = 0,
        Crosspoint = 1,
        AutomixerAssign = 2,
        OutputNOM = 4,
        InputChannel = 16,
        OutputChannel = 32,
        InputAEC = 64,
        RowHeader = 128,
        ColumnHeader = 256,
        BusAutomixerInput = 512,
        InputFader = 1024,
        ReferenceGain = 2048,
    };

    std::int32_t Type = Plain;
    std::string Name;
    std::string Prefix;
    std::string Caption;
    bool Enabled = true;
    bool Gate = false;
    bool GateLevel = true;
    std::int16_t Gain = 0;
    std::int16_t Automixer = 1;
    std::int16_t AutomixerBus = 0;
    bool OnBus = false;
    bool NOM = false;
    bool Mute = false;
    std::int16_t AECReference = 0;
    bool AEC = false;
    // The cell's own place, so that a copy of the record addresses the cell again.
    std::int16_t Row = 0;
    std::int16_t Col = 0;
    platform::OleColor BackColor = platform::RGB(255, 255, 255);
    platform::OleColor ForeColor = platform::RGB(0, 0, 0);
};
