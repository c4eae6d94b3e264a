/*
 * Holds the examples menu as two constant tables, one for the submenus and one for the entries
 * that name a project file. The rows form a tree through names: the second field of a row is the
 * name of its parent, and the top parent, mnuExamples, is in neither table. Every entry hangs
 * under a group that has no subgroups. Code that builds the menu therefore needs the groups before
 * the entries.
 */
#include "app/MainWindowMenus.h"

// A row gives the menu's name, its parent's name and its caption. Parents stand before their
// children, so a single pass in table order finds each parent already made, except mnuExamples,
// which must exist beforehand. Keep that order when adding rows. Captions repeat, as "Conference
// Room" does under several groups, so only the name identifies a menu. The ORB3300 branch has
// device groups where the others have rooms: mnuExamples_ORB3300DQ5790 sits under
// mnuExamples_ORB3300, which sits under mnuExamples.
const std::vector<ExampleGroup>& ExampleGroups() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and repeated calls give the same table.
    static const std::vector<ExampleGroup> groups = {
        {"mnuExamples_DQ5790", "mnuExamples", "DQ5790"},
        {"mnuExamples_DQ5790Classroom", "mnuExamples_DQ5790", "Classroom"},
        {"mnuExamples_DQ5790Conference", "mnuExamples_DQ5790", "Conference Room"},
        {"mnuExamples_DQ5746", "mnuExamples", "DQ5746"},
        {"mnuExamples_DQ5746Conference", "mnuExamples_DQ5746", "Conference Room"},
        {"mnuExamples_DQ5713", "mnuExamples", "DQ5713"},
        {"mnuExamples_DQ5713Conference", "mnuExamples_DQ5713", "Conference Room"},
        {"mnuExamples_DQ5712", "mnuExamples", "DQ5712"},
        {"mnuExamples_DQ5712Conference", "mnuExamples_DQ5712", "Conference Room"},
        {"mnuExamples_DQ5705", "mnuExamples", "DQ5705"},
        {"mnuExamples_DQ5705Classroom", "mnuExamples_DQ5705", "Classroom"},
        {"mnuExamples_DQ5705Conference", "mnuExamples_DQ5705", "Conference Room"},
        {"mnuExamples_ORB3300", "mnuExamples", "Deskvoice ORB 3300"},
        {"mnuExamples_ORB3300DQ5790", "mnuExamples_ORB3300", "DQ5790"},
        {"mnuExamples_ORB3300DQ5746", "mnuExamples_ORB3300", "DQ5746"},
        {"mnuExamples_ORB3300DQ5713", "mnuExamples_ORB3300", "DQ5713"},
        {"mnuExamples_ORB3300DQ5712", "mnuExamples_ORB3300", "DQ5712"},
    };
    return groups;
}

// A row gives the entry's name, its group, its caption, the project file and a device name. The
// path is relative, uses forward slashes and can't be worked out from the captions: the group
// "Conference Room" has the folder Conference_Room, while the ORB 3300 folder keeps its spaces.
// The device is stated separately because the path doesn't always begin with it:
// mnuExamples_ORB3300DQ57908Mics lies below the ORB 3300 folder but carries "DQ5790".
const std::vector<ExampleEntry>& ExampleEntries() {
    // Long paths are written as adjacent literals, which the language joins into one string; a
    // comma between the halves would make them two fields. A space at the end of a half belongs to
    // the file name, as in "2 Zones Sound " followed by "Reinforcement.mwp". Some file names occur
    // in two device folders, such as "Classroom 64 Mics--8 Zones.mwp", so the whole path is needed
    // to tell them apart.
    static const std::vector<ExampleEntry> entries = {
        {"mnuExamples_DQ5790Classroom11Zones", "mnuExamples_DQ5790Classroom",
         "64 Mics, 11 Zones Sound Reinforcement",
         "examples/DQ5790/Classroom/64_Mics,_11_Zones_Sound_Reinforcement/Classroom 64 Mics--11 Zones.mwp",
         "DQ5790"},
        {"mnuExamples_DQ5790Classroom8Zones", "mnuExamples_DQ5790Classroom",
         "64 Mics, 8 Zones Sound Reinforcement",
         "examples/DQ5790/Classroom/64_Mics,_8_Zones_Sound_Reinforcement/Classroom 64 Mics--8 Zones.mwp",
         "DQ5790"},
        {"mnuExamples_DQ5790Conference12Mics", "mnuExamples_DQ5790Conference", "12 Mics, Sound Reinforcement",
         "examples/DQ5790/Conference_Room/12_Mics,_Sound_Reinforcement/12 Mics, Sound Reinforcement.mwp",
         "DQ5790"},
        {"mnuExamples_DQ5790Conference8Mics", "mnuExamples_DQ5790Conference",
         "8 Mics, No Sound Reinforcement",
         "examples/DQ5790/Conference_Room/8_Mics,_No_Sound_Reinforcement/8 Mics, No Sound Reinforcement.mwp",
         "DQ5790"},
        {"mnuExamples_DQ5746Conference12Mics", "mnuExamples_DQ5746Conference", "12 Mics, Sound Reinforcement",
         "examples/DQ5746/Conference_Room/12_Mics,_Sound_Reinforcement/12 Mics, Sound Reinforcement.mwp",
         "DQ5746"},
        {"mnuExamples_DQ5746Conference4Mics", "mnuExamples_DQ5746Conference",
         "4 Mics, No Sound Reinforcement",
         "examples/DQ5746/Conference_Room/4_Mics,_No_Sound_Reinforcement/4 Mics, No Sound Reinforcement.mwp",
         "DQ5746"},
        {"mnuExamples_DQ5713Conference8Mics", "mnuExamples_DQ5713Conference",
         "8 Mics, External Automixer, No Sound Reinforcement",
         "examples/DQ5713/Conference_Room/8_Mics,_External_Automixer,_No_Sound_Reinforcement/"
         "8 Mics, External Automixer, No Sound Reinforcement--DQ5713.mwp",
         "DQ5713"},
        {"mnuExample_DQ5712Conference8Mics", "mnuExamples_DQ5712Conference",
         "8 Mics, External Automixer, No Sound Reinforcement",
         "examples/DQ5712/Conference_Room/8_Mics,_External_Automixer,_No_Sound_Reinforcement/"
         "8 Mics, External Automixer, No Sound Reinforcement--DQ5712.mwp",
         "DQ5712"},
        {"mnuExamples_DQ5705Classroom11Zones", "mnuExamples_DQ5705Classroom",
         "64 Mics, 11 Zones Sound Reinforcement",
         "examples/DQ5705/Classroom/64_Mics,_11_Zones_Sound_Reinforcement/Classroom 64 Mics--11 Zones.mwp",
         "DQ5705"},
        {"mnuExamples_DQ5705Classroom8Zones", "mnuExamples_DQ5705Classroom",
         "64 Mics, 8 Zones Sound Reinforcement",
         "examples/DQ5705/Classroom/64_Mics,_8_Zones_Sound_Reinforcement/Classroom 64 Mics--8 Zones.mwp",
         "DQ5705"},
        {"mnuExamples_DQ5705Conference16Mics", "mnuExamples_DQ5705Conference",
         "16 Mics, 2 Zones Sound Reinforcement",
         "examples/DQ5705/Conference_Room/16_Mics,_2_Zones_Sound_Reinforcement/16 Mics, 2 Zones Sound "
         "Reinforcement.mwp",
         "DQ5705"},
        {"mnuExamples_DQ5705Conference8Mics", "mnuExamples_DQ5705Conference",
         "8 Mics, No Sound Reinforcement",
         "examples/DQ5705/Conference_Room/8_Mics,_No_Sound_Reinforcement/8 Mics, No Sound Reinforcement.mwp",
         "DQ5705"},
        {"mnuExamples_ORB3300DQ579016Mics", "mnuExamples_ORB3300DQ5790",
         "16 Mics, 8 Loudspeakers, Sound Reinforcement",
         "examples/Deskvoice ORB 3300/DQ5790/16_Mics,_8_Loudspeakers,_Sound_Reinforcement/"
         "16 Mics, 8 Loudspeakers, Sound Reinforcement.mwp",
         "DQ5790"},
        {"mnuExamples_ORB3300DQ579012Mics", "mnuExamples_ORB3300DQ5790",
         "12 Mics, 8 Loudspeakers, 4 Zones Sound Reinforcement",
         "examples/Deskvoice ORB 3300/DQ5790/12_Mics,_8_Loudspeakers,_4_Zones_Sound_Reinforcement/"
         "12 Mics, 8 Loudspeakers, 4 Zones Sound Reinforcement.mwp",
         "DQ5790"},
        {"mnuExamples_ORB3300DQ57908Mics", "mnuExamples_ORB3300DQ5790", "8 Mics, 4 Loudspeakers",
         "examples/Deskvoice ORB 3300/DQ5790/8_Mics,_4_Loudspeakers/8 Mics, 4 Loudspeakers.mwp", "DQ5790"},
        {"mnuExamples_ORB3300DQ574612Mics", "mnuExamples_ORB3300DQ5746",
         "12 Mics, 8 Loudspeakers, 4 Zones Sound Reinforcement",
         "examples/Deskvoice ORB 3300/DQ5746/12_Mics,_8_Loudspeakers,_4_Zones_Sound_Reinforcement/"
         "12 Mics, 8 Loudspeakers, 4 Zones Sound Reinforcement.mwp",
         "DQ5746"},
        {"mnuExamples_ORB3300DQ57464Mics", "mnuExamples_ORB3300DQ5746", "4 Mics, 2 Loudspeakers",
         "examples/Deskvoice ORB 3300/DQ5746/4_Mics,_2_Loudspeakers/4 Mics, 2 Loudspeakers.mwp", "DQ5746"},
        {"mnuExamples_ORB3300DQ57138Mics", "mnuExamples_ORB3300DQ5713",
         "8 Mics, External Automixer, 4 Loudspeakers",
         "examples/Deskvoice ORB 3300/DQ5713/8_Mics,_External_Automixer,_4_Loudspeakers/"
         "8 Mics, External Automixer, 4 Loudspeakers--DQ5713.mwp",
         "DQ5713"},
        {"mnuExamples_ORB3300DQ57128Mics", "mnuExamples_ORB3300DQ5712",
         "8 Mics, External Automixer, 4 Loudspeakers",
         "examples/Deskvoice ORB 3300/DQ5712/8_Mics,_External_Automixer,_4_Loudspeakers/"
         "8 Mics, External Automixer, 4 Loudspeakers--DQ5712.mwp",
         "DQ5712"},
    };
    return entries;
}
