#pragma once
// The example projects beside the program, one row each: the Project menu's entry, the file's path under
// the program's folder, the model, the room and what is in it. mkexamples writes a project from each row;
// the tests read the files back against the same rows.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ExampleRow {
    std::string_view Entry;
    std::string_view Path;
    std::string_view Model; // "DQ5790", "DQ5746", "DQ5713", "DQ5712" or "DQ5705"
    std::string_view Room;  // "Classroom" or "Conference room"
    int Microphones;
    int Outputs;                 // zones or loudspeakers
    std::string_view OutputKind; // "Zone" or "Loudspeaker"; "" when nothing is reinforced
    bool Orb;                    // a Deskvoice ORB 3300 conference phone on a line input
};

inline constexpr std::array<ExampleRow, 19> kExampleRows = {{
    {"mnuExamples_DQ5790Classroom11Zones",
     "examples/DQ5790/Classroom/64_Mics,_11_Zones_Sound_Reinforcement/Classroom 64 Mics--11 Zones.mwp",
     "DQ5790", "Classroom", 64, 11, "Zone", false},
    {"mnuExamples_DQ5790Classroom8Zones",
     "examples/DQ5790/Classroom/64_Mics,_8_Zones_Sound_Reinforcement/Classroom 64 Mics--8 Zones.mwp",
     "DQ5790", "Classroom", 64, 8, "Zone", false},
    {"mnuExamples_DQ5790Conference12Mics",
     "examples/DQ5790/Conference_Room/12_Mics,_Sound_Reinforcement/12 Mics, Sound Reinforcement.mwp",
     "DQ5790", "Conference room", 12, 2, "Zone", false},
    {"mnuExamples_DQ5790Conference8Mics",
     "examples/DQ5790/Conference_Room/8_Mics,_No_Sound_Reinforcement/8 Mics, No Sound Reinforcement.mwp",
     "DQ5790", "Conference room", 8, 0, "", false},
    {"mnuExamples_DQ5746Conference12Mics",
     "examples/DQ5746/Conference_Room/12_Mics,_Sound_Reinforcement/12 Mics, Sound Reinforcement.mwp",
     "DQ5746", "Conference room", 12, 2, "Zone", false},
    {"mnuExamples_DQ5746Conference4Mics",
     "examples/DQ5746/Conference_Room/4_Mics,_No_Sound_Reinforcement/4 Mics, No Sound Reinforcement.mwp",
     "DQ5746", "Conference room", 4, 0, "", false},
    {"mnuExamples_ORB3300DQ579016Mics",
     "examples/Deskvoice ORB 3300/DQ5790/16_Mics,_8_Loudspeakers,_Sound_Reinforcement/"
     "16 Mics, 8 Loudspeakers, Sound Reinforcement.mwp",
     "DQ5790", "Conference room", 16, 8, "Loudspeaker", true},
    {"mnuExamples_ORB3300DQ579012Mics",
     "examples/Deskvoice ORB 3300/DQ5790/12_Mics,_8_Loudspeakers,_4_Zones_Sound_Reinforcement/"
     "12 Mics, 8 Loudspeakers, 4 Zones Sound Reinforcement.mwp",
     "DQ5790", "Conference room", 12, 8, "Loudspeaker", true},
    {"mnuExamples_ORB3300DQ57908Mics",
     "examples/Deskvoice ORB 3300/DQ5790/8_Mics,_4_Loudspeakers/8 Mics, 4 Loudspeakers.mwp", "DQ5790",
     "Conference room", 8, 4, "Loudspeaker", true},
    {"mnuExamples_ORB3300DQ574612Mics",
     "examples/Deskvoice ORB 3300/DQ5746/12_Mics,_8_Loudspeakers,_4_Zones_Sound_Reinforcement/"
     "12 Mics, 8 Loudspeakers, 4 Zones Sound Reinforcement.mwp",
     "DQ5746", "Conference room", 12, 8, "Loudspeaker", true},
    {"mnuExamples_ORB3300DQ57464Mics",
     "examples/Deskvoice ORB 3300/DQ5746/4_Mics,_2_Loudspeakers/4 Mics, 2 Loudspeakers.mwp", "DQ5746",
     "Conference room", 4, 2, "Loudspeaker", true},
    {"mnuExamples_DQ5713Conference8Mics",
     "examples/DQ5713/Conference_Room/8_Mics,_External_Automixer,_No_Sound_Reinforcement/"
     "8 Mics, External Automixer, No Sound Reinforcement--DQ5713.mwp",
     "DQ5713", "Conference room", 8, 0, "", false},
    {"mnuExample_DQ5712Conference8Mics",
     "examples/DQ5712/Conference_Room/8_Mics,_External_Automixer,_No_Sound_Reinforcement/"
     "8 Mics, External Automixer, No Sound Reinforcement--DQ5712.mwp",
     "DQ5712", "Conference room", 8, 0, "", false},
    {"mnuExamples_DQ5705Classroom11Zones",
     "examples/DQ5705/Classroom/64_Mics,_11_Zones_Sound_Reinforcement/Classroom 64 Mics--11 Zones.mwp",
     "DQ5705", "Classroom", 64, 11, "Zone", false},
    {"mnuExamples_DQ5705Classroom8Zones",
     "examples/DQ5705/Classroom/64_Mics,_8_Zones_Sound_Reinforcement/Classroom 64 Mics--8 Zones.mwp",
     "DQ5705", "Classroom", 64, 8, "Zone", false},
    {"mnuExamples_DQ5705Conference16Mics",
     "examples/DQ5705/Conference_Room/16_Mics,_2_Zones_Sound_Reinforcement/16 Mics, 2 Zones Sound "
     "Reinforcement.mwp",
     "DQ5705", "Conference room", 16, 2, "Zone", false},
    {"mnuExamples_DQ5705Conference8Mics",
     "examples/DQ5705/Conference_Room/8_Mics,_No_Sound_Reinforcement/8 Mics, No Sound Reinforcement.mwp",
     "DQ5705", "Conference room", 8, 0, "", false},
    {"mnuExamples_ORB3300DQ57138Mics",
     "examples/Deskvoice ORB 3300/DQ5713/8_Mics,_External_Automixer,_4_Loudspeakers/"
     "8 Mics, External Automixer, 4 Loudspeakers--DQ5713.mwp",
     "DQ5713", "Conference room", 8, 4, "Loudspeaker", true},
    {"mnuExamples_ORB3300DQ57128Mics",
     "examples/Deskvoice ORB 3300/DQ5712/8_Mics,_External_Automixer,_4_Loudspeakers/"
     "8 Mics, External Automixer, 4 Loudspeakers--DQ5712.mwp",
     "DQ5712", "Conference room", 8, 4, "Loudspeaker", true},
}};

// The rows of the DQ5713 and DQ5712: the microphones feed an external automixer, whose mix reaches the
// device on its line input A; the loudspeakers go on the outputs the model has besides the telephone's.
constexpr bool ExampleExternalAutomixer(const ExampleRow& row) { return row.Model == "DQ5713" || row.Model == "DQ5712"; }
// The rows of the DQ5705: a telephone-only device beside the DQ5790s that the microphones need.
constexpr bool ExampleTelephoneOnly(const ExampleRow& row) { return row.Model == "DQ5705"; }

// The microphone inputs of one device that carries the row's microphones: eight on a DQ5790 (the DQ5790s
// of a DQ5705 row too), four on a DQ5746.
constexpr int ExampleMicInputs(std::string_view model) {
    return model == "DQ5790" || model == "DQ5705" ? 8 : 4;
}
// The numbered outputs of one device, which carry the zones and loudspeakers.
constexpr int ExampleNumberedOutputs(std::string_view model) {
    return model == "DQ5790" || model == "DQ5705" ? 8 : 4;
}
// The microphone devices a row needs: as many as its microphones need, and enough for its outputs (the
// DQ5790s of a DQ5705 row).
constexpr int ExampleDeviceCount(const ExampleRow& row) {
    if (ExampleExternalAutomixer(row)) return 1;
    const int forMics = (row.Microphones + ExampleMicInputs(row.Model) - 1) / ExampleMicInputs(row.Model);
    const int forOutputs =
        (row.Outputs + ExampleNumberedOutputs(row.Model) - 1) / ExampleNumberedOutputs(row.Model);
    return forMics > forOutputs ? forMics : forOutputs;
}

// One device of an example as the tool makes it: its address and the labels it is given, in order.
struct ExampleDevice {
    std::string Model;  // "DQ5790", ...
    std::string Address;
    std::vector<std::pair<std::string, std::string>> Labels;
};

// Every device of the row's chain, in chain order.
inline std::vector<ExampleDevice> ExampleDevices(const ExampleRow& row) {
    std::vector<ExampleDevice> devices;
    const auto outputLabel = [&](int output) { return std::string(row.OutputKind) + " " + std::to_string(output); };
    if (ExampleExternalAutomixer(row)) {
        ExampleDevice device{std::string(row.Model), std::string(row.Model == "DQ5713" ? "S00" : "Q00"), {}};
        device.Labels.emplace_back("InputALabel", "Ext Automixer");
        if (row.Orb) device.Labels.emplace_back("InputBLabel", "ORB 3300");
        const char* outputs[] = {"1", "A", "B"};
        for (int i = 0; i < 3 && !row.OutputKind.empty() && i < row.Outputs; ++i)
            device.Labels.emplace_back(std::string("Output") + outputs[i] + "Label", outputLabel(i + 1));
        devices.push_back(device);
        return devices;
    }
    // The microphones are on DQ5790s beside a DQ5705, on DQ5790s or DQ5746s otherwise.
    const std::string model = ExampleTelephoneOnly(row) ? "DQ5790" : std::string(row.Model);
    const std::string letter = model == "DQ5790" ? "F" : "B";
    const int mics = ExampleMicInputs(row.Model);
    const int outputs = ExampleNumberedOutputs(row.Model);
    for (int d = 0; d < ExampleDeviceCount(row); ++d) {
        ExampleDevice device{model, letter + "0" + std::to_string(d), {}};
        for (int i = 1; i <= mics; ++i)
            if (d * mics + i <= row.Microphones)
                device.Labels.emplace_back("Input" + std::to_string(i) + "Label", "Mic " + std::to_string(d * mics + i));
        for (int i = 1; i <= outputs; ++i)
            if (!row.OutputKind.empty() && d * outputs + i <= row.Outputs)
                device.Labels.emplace_back("Output" + std::to_string(i) + "Label", outputLabel(d * outputs + i));
        if (row.Orb && d == 0) device.Labels.emplace_back("InputALabel", "ORB 3300");
        devices.push_back(device);
    }
    if (ExampleTelephoneOnly(row)) devices.push_back({"DQ5705", "T00", {}});
    return devices;
}
