// Linked attributes: an attribute of one document that follows an attribute of another, both ways, with the
// copy taking the normal change path and the echo ending by itself.

#include <gtest/gtest.h>

#include "framework/AttributeEventLog.h"
#include "framework/CAttribute.h"
#include "framework/CAttributeEvent.h"
#include "framework/CDataSource.h"

namespace mwtest {
namespace {

using Lines = std::vector<std::string>;

// Two documents with one attribute each. The test holds shared pointers to both attributes, so
// they stay readable after their source has removed them. The logs begin to follow only after the
// attributes are added.
class LinkedAttributeTest : public ::testing::Test {
protected:
    LinkedAttributeTest() {
        // Only the owner carries kLinkable; the remote needs no flag. The -20 is also the default
        // that the owner falls back to when a link ends.
        owner = ownerSource.AddAttribute("Level", vb::Integer(-20), CAttribute::kLinkable, "", 0);
        remote = remoteSource.AddAttribute("MixLevel", vb::Integer(5), 0, "", 0);
        ownerLog.Follow(ownerSource);
        remoteLog.Follow(remoteSource);
    }
    CDataSource ownerSource, remoteSource;
    std::shared_ptr<CAttribute> owner, remote;
    AttributeEventLog ownerLog, remoteLog;
};

TEST_F(LinkedAttributeTest, SettingTheRemoteTakesItsValue) {
    owner->SetRemote(remote);
    EXPECT_TRUE(owner->Value().Identical(vb::Integer(5)));
    EXPECT_EQ(ownerLog.TakeChanges(), (Lines{"Started Level -20->5", "Finished Level 5"}));
    EXPECT_TRUE(remoteLog.TakeChanges().empty()) << "the echo finds the remote holding the value already";
}

TEST_F(LinkedAttributeTest, AChangeOnEitherSideIsMirroredOnceAndStops) {
    owner->SetRemote(remote);
    // Linking has already logged -20->5; draining it leaves only the lines of the changes below.
    ownerLog.Take();

    ownerSource.SetValue("Level", vb::Integer(-3));
    EXPECT_TRUE(remote->Value().Identical(vb::Integer(-3)));
    // Level goes to -3, the copy sets MixLevel to -3, and the echo back finds Level at -3 already,
    // so each side logs exactly one Started and Finished pair.
    EXPECT_EQ(ownerLog.TakeChanges(), (Lines{"Started Level 5->-3", "Finished Level -3"}));
    EXPECT_EQ(remoteLog.TakeChanges(), (Lines{"Started MixLevel 5->-3", "Finished MixLevel -3"}));

    remoteSource.SetControlValue("mixlevel", vb::Integer(8));
    EXPECT_TRUE(owner->Value().Identical(vb::Integer(8)));
    EXPECT_EQ(ownerLog.TakeChanges(), (Lines{"Started Level -3->8", "Finished Level 8"}));
    EXPECT_EQ(remoteLog.TakeChanges(), (Lines{"Started MixLevel -3->8", "Finished MixLevel 8"}));
}

TEST_F(LinkedAttributeTest, DestroyedRemotePutsTheOwnerBackToItsDefault) {
    owner->SetRemote(remote);
    // The fixture still holds the remote, so it is the removal from its source that ends the link,
    // not the death of the object.
    remoteSource.RemoveAttribute("MixLevel");
    EXPECT_EQ(owner->Remote(), nullptr);
    EXPECT_TRUE(owner->Value().Identical(vb::Integer(-20)));
}

TEST_F(LinkedAttributeTest, UnlinkingResetsTheOwnerAndLeavesTheRemote) {
    owner->SetRemote(remote);
    ownerLog.Take();
    owner->SetRemote(nullptr);
    EXPECT_TRUE(owner->Value().Identical(vb::Integer(-20)));
    EXPECT_TRUE(remote->Value().Identical(vb::Integer(5)));
    EXPECT_EQ(ownerLog.TakeChanges(), (Lines{"Started Level 5->-20", "Finished Level -20"}))
        << "the reset reaches controls and device like any change";
    remoteSource.SetValue("MixLevel", vb::Integer(1));
    EXPECT_TRUE(owner->Value().Identical(vb::Integer(-20)));
}

TEST_F(LinkedAttributeTest, ClearingTheOwnerStopsAllCopying) {
    // This relay is used directly instead of through the owner's SetRemote. Clearing its owner
    // stops both directions: the remote stays at 2 when Level becomes 0, yet the relay still
    // remembers its remote.
    auto keep = std::make_shared<CAttributeEvent>();
    keep->SetOwner(owner);
    keep->SetRemote(remote);
    keep->SetOwner(nullptr);
    remoteSource.SetValue("MixLevel", vb::Integer(2));
    ownerSource.SetValue("Level", vb::Integer(0));
    EXPECT_TRUE(remote->Value().Identical(vb::Integer(2)));
    EXPECT_EQ(keep->Remote(), remote);
}

TEST_F(LinkedAttributeTest, OwnerGoneFirstLeavesNoDanglingLink) {
    owner->SetRemote(remote);
    ownerSource.RemoveAttribute("Level");
    owner.reset();  // the last reference: the relay goes with it
    // A handler left behind by the dead relay would run on this change.
    remoteSource.SetValue("MixLevel", vb::Integer(3));
    EXPECT_TRUE(remote->Value().Identical(vb::Integer(3)));
}

} // namespace
} // namespace mwtest
