// The matrix catalogue: the gain and mute of every crosspoint, from the model's matrix sources and
// destinations.

#include <string>

#include "devicefamily/CatalogueList.h"
#include "devicefamily/DQ57xxSignalTables.h"
#include "devicefamily/IDQ57xx.h"

namespace {

using K = DQ57xxKind;

constexpr int kMatrixSteps[] = {1, 2, 3, 4, 5};
constexpr int kMatrixLevels[] = {-100, -80, -60, -40, -20, 0, 20};

// The types are tried in order and whatever matches none of them counts as a sub-mix. A Numbered
// signal titled "3" gives "Input3Label"; the generator's key leaves the title out.
std::string SourceLabelKey(const CSignal& signal) {
    const std::string& title = signal.Title();
    if (signal.IsType(K::Numbered) || signal.IsType(K::Channel)) return "Input" + title + "Label";
    if (signal.IsType(K::Generator)) return "SignalGeneratorLabel";
    return "SubMix" + title + "Label";
}

std::string DestinationLabelKey(const CSignal& signal) {
    const std::string& title = signal.Title();
    // Only the title's last character enters the key, so "R1" gives "Reference1Label". The empty
    // test keeps size() - 1 from wrapping round.
    if (signal.IsType(K::Reference))
        return "Reference" + (title.empty() ? std::string() : title.substr(title.size() - 1)) + "Label";
    return "Output" + title + "Label";
}

} // namespace

// Nests destinations under each source, so the tree grows with their product: every crosspoint
// adds 17 gain leaves and 3 mute leaves.
void IDQ57xx::AppendMatrixTree(CatalogueList& tree) {
    if (!OwnerAttributes()) return;
    const auto sources = Signals(K::MatrixSource)->Items();
    const auto destinations = Signals(K::MatrixDestination)->Items();
    CatalogueList& matrix = tree.AppendBranch("Matrix");
    for (const auto& source : sources) {
        const std::string& in = source->Title();
        CatalogueList& row =
            matrix.AppendBranch(NumberedCaption(in, CatalogueLabel(SourceLabelKey(*source))));
        for (const auto& destination : destinations) {
            const std::string& out = destination->Title();
            CatalogueList& point =
                row.AppendBranch(NumberedCaption(out, CatalogueLabel(DestinationLabelKey(*destination))));
            // Source, destination and value are separated by commas, the form ParseMatrixCommand
            // splits again, so the second comma must stay. For source "1" and destination "A",
            // "MGAIN1,A,>2" steps up by 2, "MGAIN1,A,<2" steps down by 2 and "MGAIN1,A,-20" sets
            // the level: a minus sign belongs to a level, never to a step.
            const std::string gainWord = "MGAIN" + in + "," + out + ",";
            CatalogueList& gain = point.AppendBranch("Gain");
            CatalogueList& up = gain.AppendBranch("+");
            for (int k : kMatrixSteps)
                up.AppendLeaf(std::to_string(k) + " dB", gainWord + ">" + std::to_string(k));
            CatalogueList& down = gain.AppendBranch("-");
            for (int k : kMatrixSteps)
                down.AppendLeaf(std::to_string(k) + " dB", gainWord + "<" + std::to_string(k));
            CatalogueList& set = gain.AppendBranch("=");
            for (int k : kMatrixLevels)
                set.AppendLeaf(std::to_string(k) + " dB", gainWord + std::to_string(k));
            const std::string muteWord = "MMUTE" + in + "," + out + ",";
            CatalogueList& mute = point.AppendBranch("Mute");
            mute.AppendLeaf("On", muteWord + "1");
            mute.AppendLeaf("Off", muteWord + "0");
            mute.AppendLeaf("Toggle", muteWord + "2");
        }
    }
}
