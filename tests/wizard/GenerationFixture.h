#pragma once
// The program's own documents for the generators' tests: the templates of the program's start, a running
// application without a workspace, design records made as the wizard makes them and mapped by hand onto
// channels (what a first-fit mapping gives), and the comparison of a generated device with its golden file.
//
// A golden file lists, per device, every attribute the generation gives a value, written by hand from the
// rules of the generators:
//     Key = "text" | 12 | True | False      a value; in macro contents "|" separates the lines
//     row IN: OUT=ROUTE ...                  the crosspoints of input IN; ROUTE is the gain (0 when left
//                                             out) followed by m (muted) and g (gate on); unlisted outputs are
//                                             cleared (gain 0, muted, no gate)
// Everything not listed must stand as on a new document of the model whose matrix was cleared.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CApplication.h"
#include "devicefamily/DQ57xxModel.h"
#include "framework/CDocViewFactory.h"
#include "framework/IDocument.h"
#include "platform/runtime/Collection.h"

class CDeviceChain;
class CDeviceSpec;
class CInputSpec;
class COutputSpec;
class CProject;

namespace mwtest {

class GenerationFixture : public ::testing::Test {
protected:
    using DeviceList = vb::Collection<std::shared_ptr<CDeviceSpec>>;

    void SetUp() override;
    void TearDown() override;

    static std::shared_ptr<CDeviceSpec> Device(DQ57xxModel model, const std::string& address);
    static std::shared_ptr<CInputSpec> Input(const std::string& name, std::int32_t sig, std::int32_t signalClass,
                                             std::int16_t channel = 0);
    static std::shared_ptr<COutputSpec> Output(const std::string& name, std::int32_t sig, std::int32_t signalClass,
                                               std::int16_t channel = 0);
    // The two halves name each other as stereo partners.
    static void Pair(const std::shared_ptr<CInputSpec>& left, const std::shared_ptr<CInputSpec>& right);
    static void Pair(const std::shared_ptr<COutputSpec>& left, const std::shared_ptr<COutputSpec>& right);
    // On the channel, with the channel's name as the signal's mapped name.
    static void Map(CDeviceSpec& device, const std::shared_ptr<CInputSpec>& input, const std::string& channel);
    static void Map(CDeviceSpec& device, const std::shared_ptr<COutputSpec>& output, const std::string& channel);

    // The device document of the address in the chain.
    static DocumentRef DocumentAt(const std::shared_ptr<CDeviceChain>& chain, const std::string& address);
    static std::string Text(const DocumentRef& device, const std::string& key);

    // Every difference from the golden file, as readable lines; empty when the device matches it.
    static std::vector<std::string> GoldenDifferences(const DocumentRef& device, const std::string& goldenName);
    // The values a golden file gives, key by key, as text.
    static std::map<std::string, std::string> ReadGolden(const std::string& goldenName, const DocumentRef& device);
    // The settings that preset 16 of the device holds, read into a new document of its model.
    static std::string PresetValue(const DocumentRef& device, const std::string& key);

    // Every attribute of every device of the chain as text, by address and name.
    static std::map<std::string, std::map<std::string, std::string>> Snapshot(const std::shared_ptr<CDeviceChain>& chain);
    // Saves the project and its workspace under the test's folder, closes the workspace and opens the project
    // file again through the main window's open command; the project read back.
    std::shared_ptr<CProject> SaveAndReopen(const std::shared_ptr<CProject>& project);

    std::shared_ptr<CDocViewFactory> factory;
    std::shared_ptr<CApplication> app;
};

}  // namespace mwtest
