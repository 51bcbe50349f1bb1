/*
 * Covers the settings text and the data folder that holds it. Settings are written out and parsed
 * back, faulty texts must give a one-line message, and opening a folder must create settings on
 * the first start and only read them later. A manual clock makes the season's end predictable.
 */
#include <gmock/gmock.h>

#include "platform/services/clock.h"
#include "platform/services/data_folder.h"
#include "platform/services/files.h"
#include "platform/services/settings_file.h"
#include "support/temp_folder.h"

namespace ew {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

TEST(Settings, WhatIsWrittenIsReadBack) {
    Settings settings;
    settings.seasonEnd = {2031, 2, 3, 4, 5, 6};
    // Quotes here, and an apostrophe, backslash, line break, '#' and Korean letters below, would
    // break or change the text if written without escaping.
    settings.reports.coupons = "https://reports.example/a?b=\"c\"";
    settings.testMode = true;
    settings.hosted = {.host = "db.example", .port = 6543, .user = "미나", .password = "a'b\\c\n#"};

    const Result<Settings> read = parseSettings(settingsText(settings), "settings.toml");

    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, settings);
    // Empty text is valid and leaves each setting at its default.
    EXPECT_EQ(*parseSettings("", "settings.toml"), Settings{});
}

TEST(Settings, AFaultIsOneLineThatNamesItsPlaceAndNoSecret) {
    // The first two texts are not valid TOML; the others are, but hold an unknown name, a
    // misplaced one or an unfit value.
    const std::pair<const char*, const char*> cases[] = {
        {"[hosted]\npassword = fortress", "my.toml, line 2: "},
        {"[hosted]\n\npassword = \"fortress\n", "my.toml, line 3: "},
        {"[hosted]\npasword = \"fortress\"", "line 2: there is no setting hosted.pasword"},
        {"password = \"fortress\"", "line 1: password stands outside any [section]"},
        {"[hosted]\nport = 70000", "line 2: hosted.port must be a whole number"},
        {"[test]\nenabled = 1", "line 2: test.enabled must be true or false"},
        {"[game]\nseason_end = 2026-07-01T00:00:00Z", "line 2: game.season_end must be a time without a zone"},
    };
    for (const auto& [text, fault] : cases) {
        const Result<Settings> read = parseSettings(text, "my.toml");
        ASSERT_FALSE(read) << text;
        // Looks for "fort" and not the whole password, so that even a message quoting part of the
        // line is caught.
        EXPECT_THAT(read.error(), AllOf(HasSubstr(fault), Not(HasSubstr("fort")), Not(HasSubstr("\n"))));
    }
}

class DataFolderTest : public testing::Test {
protected:
    TempFolder home;
    ManualClock clock{{2026, 5, 1, 12}};
};

TEST_F(DataFolderTest, TheFirstStartWritesPrivateSettingsWithASeasonOf90Days) {
    ASSERT_TRUE(DataFolder::open(home / "new/data", {}, clock));
    // Ten days pass between the two openings. 1 May plus 90 days is 30 July; a season counted anew
    // at the second opening would end on 9 August.
    clock.advance(std::chrono::days{10});

    EXPECT_EQ(DataFolder::open(home / "new/data", {}, clock)->settings.seasonEnd, DateTime(2026, 7, 30));
    // Only the owner may read or write the file, which can hold the database password.
    EXPECT_EQ(fs::status(home / "new/data/settings.toml").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(DataFolderTest, BadInputIsRefusedAndLeftAsItIs) {
    ASSERT_TRUE(replaceFile(home / "settings.toml", "[game"));

    // Three refusals: broken settings in the folder, a file where the folder should be, and a
    // named settings file that does not exist. The last is not created, unlike the folder's own
    // settings.toml on a first start.
    EXPECT_THAT(DataFolder::open(home.path(), {}, clock).error(), HasSubstr("settings.toml, line 1"));
    EXPECT_THAT(DataFolder::open(home / "settings.toml", {}, clock).error(), HasSubstr("cannot write the data folder"));
    EXPECT_THAT(DataFolder::open(home.path(), home / "typo.toml", clock).error(), HasSubstr("cannot read"));
    EXPECT_EQ(*readFile(home / "settings.toml"), "[game");
    EXPECT_FALSE(fs::exists(home / "typo.toml"));
}

}  // namespace
}  // namespace ew
