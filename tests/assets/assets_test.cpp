/*
 * Checks that the art and music which the code refers to can be loaded and told apart. Names come
 * from two sources: the text of the source files, searched with regular expressions, and the
 * catalogue's own lists. Each exhibit is drawn alone on a small offscreen stage and reduced to a
 * fingerprint, and the fixture remembers the fingerprints to find blanks and doubles. Loading
 * faults surface through the log listener, so some tests only load a thing and assert nothing
 * themselves. Music runs on the game fixture instead.
 */
#include <fmt/core.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "app/game_object_manager.h"
#include "battle/rounds.h"
#include "driver/gallery.h"
#include "game/game_manager.h"
#include "platform/engine/install.h"
#include "platform/engine/log.h"
#include "platform/engine/skeleton.h"
#include "platform/engine/stage.h"
#include "platform/engine/window.h"
#include "support/play.h"

namespace ew {
namespace {

namespace fs = std::filesystem;

/// The first group of every match in the game's code under that folder.
std::set<std::string> spelledOut(const std::string& folder, const std::string& pattern) {
    const std::regex expression(pattern);
    // A set, because a name often occurs more than once, and drawing it a second time would count
    // as a double in `expectOwnPicture`.
    std::set<std::string> found;
    for (const auto& file : fs::recursive_directory_iterator(fs::path(SOURCE_FOLDER) / folder)) {
        if (!file.is_regular_file()) continue;
        std::ifstream code(file.path());
        for (std::string line; std::getline(code, line);) {
            // The patterns used here all contain a quote, so a line without one cannot match and
            // is spared the regular expression. Matching is line by line: a call broken before its
            // name is not found.
            if (line.find('"') == std::string::npos) continue;
            for (std::sregex_iterator match(line.begin(), line.end(), expression), end; match != end; ++match) {
                found.insert((*match)[1]);
            }
        }
    }
    // Without this, a pattern that no longer fits the code would give an empty list, and the loops
    // over it would pass without testing anything.
    EXPECT_FALSE(found.empty()) << pattern;
    return found;
}

/// The engine logs an error for any picture, rig, skin or part that it cannot read, and that fails the test.
class Assets : public testing::Test {
protected:
    std::uint64_t fingerprintOf(const Exhibit& exhibit) {
        // The previous exhibit is cleared away first, so that the fingerprint depends on the new
        // one alone.
        stage.root().destroyChildren();
        stage.endFrame();
        stage.root().add(exhibitView(exhibit));
        screen.draw(stage);
        return screen.fingerprint();
    }

    /// It draws something, and nothing that an earlier one drew.
    void expectOwnPicture(const Exhibit& exhibit) {
        const std::string name = exhibit.name + (exhibit.skins.empty() ? "" : " " + exhibit.skins.back());
        // `emplace` leaves an existing entry as it is, so on a double `earlier` points to the
        // first exhibit with that fingerprint and the message can name both.
        const auto [earlier, isNew] = seen.emplace(fingerprintOf(exhibit), name);
        EXPECT_TRUE(isNew) << name << " looks like " << earlier->second;
    }

    void SetUp() override {
        // The empty stage is entered as "nothing", so an exhibit that draws nothing fails as a
        // double of it.
        screen.draw(stage);
        seen.emplace(screen.fingerprint(), "nothing");
    }

    // Declared first, so it is built before the stage and destroyed after it, and listens during
    // both.
    log::Listener errors{[](const log::Line& line) { EXPECT_LT(line.type, log::Type::Error) << line.text; }};
    Scheduler time;
    Offscreen screen{360, 640};
    Stage stage{time};
    std::map<std::uint64_t, std::string> seen;
};

TEST_F(Assets, EveryNameThatTheCodeSpellsOutIsThere) {
    std::vector<std::string> folders;
    for (const auto& folder : fs::directory_iterator(shareFolder() / "assets/art")) {
        folders.push_back(folder.path().filename());
    }
    // The folder names become alternatives, as in "(?:icons|stages)/", so new art folders are
    // covered without a change here. A name with a placeholder, such as "stages/stage{}Island",
    // does not match, and the catalogue test draws those.
    for (const std::string& picture : spelledOut("", fmt::format(R"re("((?:{})/\w+)")re", join(folders, "|")))) {
        expectOwnPicture({picture});
    }
    // The result is dropped: a rig that cannot be read logs an error, and the listener fails the
    // test.
    for (const std::string& rig : spelledOut("", R"re((?:Rig>|hero)\("(\w+)")re")) stage.art().rig(rig);
    for (const std::string& effect : spelledOut("battle", R"re("(\w+[Ee]ffect\w*)")re")) stage.art().rig(effect);
}

TEST_F(Assets, EveryThingOfTheCatalogueHasAPictureOfItsOwn) {
    const auto each = [this](const auto& members, auto pictureOf) {
        for (const auto& member : members) expectOwnPicture({pictureOf(member)});
    };
    each(allOf<Currency>, GameObjectManager::pictureOf);
    each(allOf<WeaponCode>, GameObjectManager::pictureOf);
    each(allOf<SkillCode>, GameObjectManager::pictureOf);
    each(allOf<RelicCode>, GameObjectManager::pictureOf);
    each(allOf<WeaponGrade>, GameObjectManager::frameOf);
    for (int tier = 1; tier <= kLastTier; ++tier) expectOwnPicture({GameObjectManager::badgeOf(tierOf(tier))});
    for (int place = 1; place <= 7; ++place) {
        expectOwnPicture({fmt::format("stages/stage{}Background", place)});
        expectOwnPicture({fmt::format("stages/stage{}Island", place)});
        // Outlines are expected for the first five places only.
        if (place <= 5) expectOwnPicture({fmt::format("stages/stage{}BackgroundOutline", place)});
    }
}

TEST_F(Assets, EveryMonsterAndBossHasALookAndANameOfItsOwnAndWalks) {
    std::vector<MonsterLook> looks;
    for (const MonsterVariant variant : allOf<MonsterVariant>) looks.push_back(lookOf(variant));
    for (const Dungeon dungeon : allOf<Dungeon>) looks.push_back(lookOf(dungeon));
    for (int tier = 1; tier <= kLastTier; ++tier) {
        // Neighbouring tiers may share a boss, which is listed once. Only the last look is
        // compared, so one that came back after a different boss would be drawn twice and fail.
        if (tierBoss(tier).look != looks.back()) looks.push_back(tierBoss(tier).look);
    }

    // Starting with the empty title makes a skin without a title fail like a repeated one.
    std::set<std::string> titles{""};
    for (const MonsterLook& look : looks) {
        const Skeleton* rig = stage.art().rig(look.rig);
        ASSERT_TRUE(rig);
        // A look may leave the skin open. The default is then named outright, because the title is
        // looked up by skin.
        const std::string skin(look.skin.empty() ? rig->defaultSkin : look.skin);
        expectOwnPicture({std::string(look.rig), true, {skin}});
        EXPECT_TRUE(titles.insert(rig->skins.at(skin).title).second) << look.rig << " " << skin;
        EXPECT_TRUE(rig->bools.contains("isMoving")) << look.rig;
    }
}

TEST_F(Assets, TheHeroesShowEveryWeaponAndCostumeAndPlayWhatTheBattleSets) {
    for (const WeaponCode weapon : allOf<WeaponCode>) {
        // Base and weapon together, the same pair that `weaponLook` gives, while a costume below
        // is drawn alone, as `getNowEquip` wears it.
        expectOwnPicture({"Character", true, {std::string(kBaseSkin), WeaponSkinName(weapon)}});
    }
    for (const std::string_view costume : kCostumeSkins) expectOwnPicture({"Character", true, {std::string(costume)}});
    EXPECT_TRUE(stage.art().rig("Character")->bools.contains("isMoving"));
    EXPECT_TRUE(stage.art().rig("Character")->triggers.contains("Attack"));
    EXPECT_TRUE(stage.art().rig("Dragon")->bools.contains("isAttack"));
}

TEST_F(Assets, EveryAnimationMoves) {
    // Fingerprints by rig and animation. Exhibits that share both are pooled, and two different
    // pictures among them prove movement.
    std::map<std::string, std::set<std::uint64_t>> poses;
    for (const GalleryRoom& room : galleryRooms(stage.art())) {
        for (const Exhibit& exhibit : room.exhibits) {
            if (exhibit.animation.empty()) continue;
            auto& drawn = poses[exhibit.name + " " + exhibit.animation];
            // Stops drawing once two differ. An animation whose exhibits all look alike stays at
            // one and fails below.
            if (drawn.size() < 2) drawn.insert(fingerprintOf(exhibit));
        }
    }
    ASSERT_FALSE(poses.empty());
    for (const auto& [animation, drawn] : poses) EXPECT_EQ(drawn.size(), 2u) << animation;
}

using Music = Play;

TEST_F(Music, EveryPlaceAndTheBossesHaveAPieceOfTheirOwn) {
    startWith();
    MusicManager& music = game().context.music;
    for (const MapStage& stage : kStages) music.MusicStart(fmt::format("stage{}", stage.placeNumber()));
    music.MusicStart("roundboss");
    EXPECT_THAT(alerts(), testing::IsEmpty());

    // Views compare by content, so two clips with the same audio count once and the total falls
    // short of 8.
    std::set<std::string_view> pieces;
    for (const DataManager::Clip& clip : music.dataManager.musicfile) pieces.insert(*clip.audio);
    EXPECT_EQ(pieces.size(), 8u);
}

}  // namespace
}  // namespace ew
