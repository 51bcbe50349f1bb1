/*
 * Opens the whole platform on a temporary folder as the player mina and checks its promises across
 * services. Requests give replies that settle() makes ready, and flush() must leave saves,
 * preferences and reports where a later platform on the same folder finds them.
 */
#include "platform/hosted/platform.h"

#include <gmock/gmock.h>

#include "platform/services/bundles.h"
#include "platform/services/database.h"
#include "platform/services/device.h"
#include "platform/services/files.h"
#include "platform/services/http.h"
#include "platform/services/preferences.h"
#include "platform/services/sign_in.h"
#include "support/temp_folder.h"

namespace ew {
namespace {

using testing::HasSubstr;

class PlatformTest : public testing::Test {
protected:
    // Throws because a helper that returns a value cannot use ASSERT; the test framework reports
    // the exception as a failure.
    std::unique_ptr<Platform> open() {
        auto platform = Platform::open({.dataDir = folder.path(), .world = {.player = "mina"}});
        if (!platform) throw std::runtime_error(platform.error());
        return std::move(*platform);
    }

    // A member, so it outlives each platform that a test holds locally, and a second open() finds
    // the first one's files.
    TempFolder folder;
};

TEST_F(PlatformTest, SettlingAnswersEveryKindOfRequest) {
    const auto platform = open();
    const Services& services = platform->services();
    const auto account = services.signIn.signIn();
    const auto node = services.database.read(Path("GameData/maintainance"));
    const auto table = services.http.get(services.settings.versionTable);
    const auto music = services.bundles.fetch("local:bundles/music_134.zip", 1).reply;

    // The four requests are issued first and settled together, so none may depend on the caller
    // waiting for it singly.
    platform->settle();

    ASSERT_TRUE(account.ready() && node.ready() && table.ready() && music.ready());
    EXPECT_EQ(account.get()->id, "mina");
    EXPECT_TRUE(node.get() && table.get() && music.get());
}

TEST_F(PlatformTest, WhatWasIssuedBeforeQuittingIsThereAtTheNextStart) {
    auto platform = open();
    platform->services().database.set(Path("UserData/mina/coins"), "12");
    platform->services().preferences.setInt("shakeOn", 0);
    platform->services().http.postForm(platform->services().settings.reports.errors, {{"content", "last words"}});
    ASSERT_TRUE(platform->flush());
    // The first platform is destroyed before the next opens, so the two never share the folder and
    // nothing can be answered from the old one's memory.
    platform.reset();

    platform = open();
    const auto coins = platform->services().database.read(Path("UserData/mina/coins"));
    platform->settle();
    EXPECT_EQ(coins.get()->text(), "12");
    // The fallback of 1 differs from the stored 0, so a lost preference would show.
    EXPECT_EQ(platform->services().preferences.getInt("shakeOn", 1), 0);
    EXPECT_THAT(*readFile(folder / "reports.log"), HasSubstr("last words"));
}

TEST_F(PlatformTest, ADataFileStaysInsideTheDataFolder) {
    const auto platform = open();
    EXPECT_TRUE(platform->services().device.writeDataFile("versionTable.csv", "a,b\n"));
    EXPECT_EQ(*readFile(folder / "versionTable.csv"), "a,b\n");
    // The name would resolve to a place beside the folder, so the write must be refused even
    // though its content is empty.
    EXPECT_FALSE(platform->services().device.writeDataFile("../versionTable.csv", ""));
}

}  // namespace
}  // namespace ew
