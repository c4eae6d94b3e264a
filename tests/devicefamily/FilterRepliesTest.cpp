// Filter band, filter switch and line-AGC replies.

#include <gtest/gtest.h>

#include "ReplyFixture.h"

namespace mwtest {
namespace {

using FilterReplies = ReplyFixture;

TEST_F(FilterReplies, SingleParameterReplies) {
    Watch(Model::DQ5790);
    ExpectReplies({
        {"PEQIF1,3,1000", {"Input1Filter3Freq=Integer:1000"}},
        {"PEQIB1,3,100", {"Input1Filter3Bandwidth=Integer:100"}},
        {"PEQIG1,3,-6", {"Input1Filter3Gain=Integer:-6"}},
        {"PEQIS1,3,2", {"Input1Filter3Slope=Integer:2"}},
        {"PEQITA,5,4", {"InputAFilter5Type=Integer:4"}},
        {"PEQOF2,1,250", {"Output2Filter1Freq=Integer:250"}},
        {"PEQOB2,1,50", {"Output2Filter1Bandwidth=Integer:50"}},
        {"PEQOG2,1,3", {"Output2Filter1Gain=Integer:3"}},
        {"PEQOS2,1,1", {"Output2Filter1Slope=Integer:1"}},
        {"PEQOT2,1,3", {"Output2Filter1Type=Integer:3"}},
        {"PEQOE1,3,1", {"Output1Filter3Enable=Boolean:True"}},
        // a band enable is "0" or "1", a type one of the seven codes: anything else was spoilt on the way
        {"PEQOE1,3,10", {}},
        // the input's band enable is a Boolean like every other band enable
        {"PEQIE1,3,1", {"Input1Filter3Enable=Boolean:True"}},
        {"PEQIE1,3,0", {"Input1Filter3Enable=Boolean:False"}},
        {"PEQIE1,3,2", {}},
        {"PEQITA,5,0", {}},
        {"PEQITA,5,8", {}},
        {"PEQITA,5,7", {"InputAFilter5Type=Integer:7"}},
        {"PEQIF1,3,10O0", {}},
        // a spoilt comma or band: the store ignores case, so band "S" of "Enable" would be "FiltersEnable"
        {"PEQIET,S,1", {}},
        {"PEQITBH1,6", {}},
        {"PEQIFB,1;100", {}},
        {"PEQIE1,3,x", {}},
        {"PEQIF1,3,", {}},
        // one band character only: band "1" of a two-digit band, and no such value
        {"PEQIF1,12,100", {}},
    });
}

TEST_F(FilterReplies, AllParameterReplies) {
    Watch(Model::DQ5790);
    for (const char* parameter : {"Type", "Freq", "Bandwidth", "Gain", "Slope"})
        doc->Add(std::string("Input2Filter10") + parameter, vb::Integer(0), 0, "");
    doc->Add("Input2Filter10Enable", true, 0, "");
    ExpectReplies({
        {"PEQIA2,4,1,1000,100,-6,0,1",
         {"Input2Filter4Type=Integer:1", "Input2Filter4Freq=Integer:1000",
          "Input2Filter4Bandwidth=Integer:100", "Input2Filter4Gain=Integer:-6",
          "Input2Filter4Slope=Integer:0", "Input2Filter4Enable=Boolean:True"}},
        {"PEQOAB,2,3,20000,10,12,1,0",
         {"OutputBFilter2Type=Integer:3", "OutputBFilter2Freq=Integer:20000",
          "OutputBFilter2Bandwidth=Integer:10", "OutputBFilter2Gain=Integer:12",
          "OutputBFilter2Slope=Integer:1", "OutputBFilter2Enable=Boolean:False"}},
        {"PEQIA2,10,7,80,20,-3,1,0",
         {"Input2Filter10Type=Integer:7", "Input2Filter10Freq=Integer:80",
          "Input2Filter10Bandwidth=Integer:20", "Input2Filter10Gain=Integer:-3",
          "Input2Filter10Slope=Integer:1", "Input2Filter10Enable=Boolean:False"}},
    });
}

// The device sends the whole band every time: a reply that is not its seven numbers was cut or spoilt on the
// way, and even the fields it carries may be cut ("1000" as "100"), so the band keeps what it held.
TEST_F(FilterReplies, AnAllParameterReplyThatIsNotItsSevenNumbersStoresNothing) {
    Watch(Model::DQ5790);
    Store(*doc, "Input2Filter4Freq", vb::Integer(1000));
    Store(*doc, "Input2Filter4Bandwidth", vb::Integer(30));
    Store(*doc, "Input2Filter4Enable", true);
    doc->stored.clear();
    ExpectReplies({
        {"PEQIA2,4,1,100", {}},
        {"PEQIA2,4,1,1000,100,-6,0", {}},
        {"PEQIA2,4", {}},
        {"PEQIA2,", {}},
        {"PEQIA2,4,1,10K0,100,-6,0,1", {}},
        {"PEQIA2,4,1,1000,100,,-6,0,1", {}},
        {"PEQIA2,4,1,1000,100,-6,0,1,1", {}},
        {"PEQIA2,4,1,1000,100,-6,0,", {}},
        {"PEQOA2,4,1,1000,100,-6,0,1x", {}},
    });
    EXPECT_EQ(Typed("Input2Filter4Freq"), "Integer:1000");
    EXPECT_EQ(Typed("Input2Filter4Bandwidth"), "Integer:30");
    EXPECT_EQ(Typed("Input2Filter4Enable"), "Boolean:True");
}

TEST_F(FilterReplies, FilterSwitches) {
    Watch(Model::DQ5790);
    ExpectReplies({
        {"PEQIX31", {"Input3FiltersEnable=Boolean:True"}},
        {"PEQOXA0", {"OutputAFiltersEnable=Boolean:False"}},
    });
    Reply("PEQIX*111111111111");
    EXPECT_EQ(TakeStored().size(), 12u);
    Reply("PEQOX*000000000000");
    EXPECT_EQ(TakeStored().size(), 12u);
}

TEST_F(FilterReplies, LineAgcReplies) {
    Watch(Model::DQ5746e);
    ExpectReplies({
        {"LAGCLINKAB1", {"LinkABLAGC=Boolean:True"}},
        {"LAGCLINKAB", {}},
        {"LAGCLINKCD1", {"LinkCDLAGC=Boolean:True"}},
        {"LAGCMINA-20", {"InputALAGCMin=Integer:-20"}},
        {"LAGCMAXB10", {"InputBLAGCMax=Integer:10"}},
        {"LAGCRATEC3", {"InputCLAGCRate=Integer:3"}},
        {"LAGCD1", {"InputDLAGC=Boolean:True"}},
        {"LAGCMINA", {}},
        // "LAGC" with channel "X"
        {"LAGCX1", {}},
        // the telephone input takes no character of a list, and a fifth character is ignored
        {"LAGCRATE*" + Coded({1, 2, 3, 4, 5}),
         {"InputALAGCRate=Integer:1", "InputBLAGCRate=Integer:2", "InputCLAGCRate=Integer:3",
          "InputDLAGCRate=Integer:4"}},
        {"LAGC*1010",
         {"InputALAGC=Boolean:True", "InputBLAGC=Boolean:False", "InputCLAGC=Boolean:True",
          "InputDLAGC=Boolean:False"}},
        {"LAGCMIN*" + Coded({-1, -2}), {"InputALAGCMin=Integer:-1", "InputBLAGCMin=Integer:-2"}},
    });
}

} // namespace
} // namespace mwtest
