/*
 * Writes preferences through one object and reads them back through another on the same path, so
 * that only what reached the disk counts. Saving is followed by settle() or by destruction before
 * the file is read again.
 */
#include "platform/local/preferences_file.h"

#include <gtest/gtest.h>

#include "platform/services/files.h"
#include "support/temp_folder.h"

namespace ew {
namespace {

TEST(PreferencesFile, TheLastSavedValuesAreFoundWithTheirTypes) {
    const TempFolder folder;
    PreferencesFile preferences(folder / "preferences.json");
    preferences.setInt("shakeOn", 0);
    preferences.setString("ticks", "639000000000000000");
    preferences.setInt("gone", 1);
    // Saves 1.0 down to 0.0 in 101 steps. The last must win, and 0 differs from the default of 0.5
    // used below.
    for (int step = 100; step >= 0; --step) {
        preferences.setFloat("mainVolume", static_cast<float>(step) / 100);
        preferences.save();
    }
    preferences.remove("gone");
    preferences.save();
    preferences.settle();

    const PreferencesFile nextRun(folder / "preferences.json");
    EXPECT_EQ(nextRun.getFloat("mainVolume", 0.5f), 0);
    EXPECT_EQ(nextRun.getInt("shakeOn", 1), 0);
    EXPECT_EQ(nextRun.getString("ticks", ""), "639000000000000000");
    // A value stored as a string is not converted: asking for an int gives the default.
    EXPECT_EQ(nextRun.getInt("ticks", 7), 7);
    EXPECT_FALSE(nextRun.has("gone"));
}

TEST(PreferencesFile, ADamagedFileIsSetAsideAndQuittingWritesANewOne) {
    const TempFolder folder;
    ASSERT_TRUE(replaceFile(folder / "preferences.json", R"({"shakeOn": 0)"));
    {
        PreferencesFile preferences(folder / "preferences.json");
        EXPECT_FALSE(preferences.has("shakeOn"));
        // There is no save() here, so the value reaches the file only through the destructor at
        // the end of this block.
        preferences.setInt("effectOn", 0);
    }
    EXPECT_EQ(*readFile(folder / "preferences.json.damaged"), R"({"shakeOn": 0)");
    EXPECT_EQ(PreferencesFile(folder / "preferences.json").getInt("effectOn", 1), 0);
}

}  // namespace
}  // namespace ew
