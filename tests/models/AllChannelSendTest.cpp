// A setting sent for all channels at once on the models whose list of that setting holds a single channel:
// the line must still carry the value, never read as a query.

#include "ModelDocumentFixture.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"

namespace mwtest {
namespace {

class AllChannelSendTest : public ModelDocumentFixture {
protected:
    Lines Wire() {
        Lines out;
        for (const auto& line : chain->sent) out.push_back(line.Wire());
        chain->sent.clear();
        return out;
    }
};

TEST_F(AllChannelSendTest, AValueCodedAsTheQueryMarkGoesInTheChannelsOwnCommand) {
    struct Row {
        std::string ClassName, Address, Channel, Key;
        int Value;
        Lines Sent;
    };
    // -69 is coded as "?" (63 = -69 + 132); -14 as "v".
    const std::vector<Row> rows = {
        {"CDQ5713", "S01", "1", "AGCMin", -69, {"S01AGCMIN1-69"}},
        {"CDQ5713", "S01", "1", "AGCMin", -14, {"S01AGCMIN*v"}},
        {"CDQ5712", "Q01", "1", "AGCMin", -69, {"Q01AGCMIN1-69"}},
        {"CDQ5790", "F01", "1", "AGCMin", -69, {"F01AGCMIN*?vvvvvvv"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ClassName + " " + std::to_string(row.Value));
        auto doc = Make(row.ClassName, row.Address);
        for (const auto& attribute : Store(doc).Store()->Attributes())
            if (attribute->Name().rfind("Input", 0) == 0 && attribute->Name().size() == 12 &&
                attribute->Name().substr(6) == row.Key)
                Store(doc).SetDeviceValue(attribute->Name(), vb::Integer(-14));
        Store(doc).SetDeviceValue("Input" + row.Channel + row.Key, vb::Integer(row.Value));
        Pump();
        chain->sent.clear();
        EXPECT_TRUE(Device(doc).SendAttribute("Input*" + row.Key, vb::Variant(), false));
        Pump();
        EXPECT_EQ(Wire(), row.Sent);
        factory->DestroyDocument(doc);
    }
}

} // namespace
} // namespace mwtest
