#pragma once
// The example projects beside the program, one row each: the Project menu's entry, the file's path under
// the program's folder, the model, the room and what is in it. mkexamples writes a project from each row;
// the tests read the files back against the same rows.

#include <array>
#include <string_view>

struct ExampleRow {
    std::string_view Entry;
    std::string_view Path;
    std::string_view Model; // "DQ5790" or "DQ5746"
    std::string_view Room;  // "Classroom" or "Conference room"
    int Microphones;
    int Outputs;                 // zones or loudspeakers
    std::string_view OutputKind; // "Zone" or "Loudspeaker"; "" when nothing is reinforced
    bool Orb;                    // a Deskvoice ORB 3300 conference phone on a line input
};

inline constexpr std::array<ExampleRow, 11> kExampleRows = {{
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
}};

// The microphone inputs of one device of the model: eight on a DQ5790, four on a DQ5746.
constexpr int ExampleMicInputs(std::string_view model) {
    return model == "DQ5790" ? 8 : 4;
}
// The numbered outputs of one device, which carry the zones and loudspeakers.
constexpr int ExampleNumberedOutputs(std::string_view model) {
    return model == "DQ5790" ? 8 : 4;
}
// The devices a row needs: as many as its microphones need, and enough for its outputs.
constexpr int ExampleDeviceCount(const ExampleRow& row) {
    const int forMics = (row.Microphones + ExampleMicInputs(row.Model) - 1) / ExampleMicInputs(row.Model);
    const int forOutputs =
        (row.Outputs + ExampleNumberedOutputs(row.Model) - 1) / ExampleNumberedOutputs(row.Model);
    return forMics > forOutputs ? forMics : forOutputs;
}
