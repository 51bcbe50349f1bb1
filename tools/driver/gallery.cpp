/*
 * Lays out the game's art on pages and saves them as PNG files. The rooms are collected first, as
 * plain lists of exhibits; each room is then cut into pages, and each page is built as a grid of
 * nodes on a single stage. An exhibit draws itself when the offscreen window draws that stage. The
 * rooms are listed with the art of the same stage that later draws them. Errors that are logged on
 * the way do not stop the drawing, but make the whole run fail at its end.
 */
#include "driver/gallery.h"

#include <algorithm>
#include <span>

#include "app/kit/theme.h"
#include "platform/engine/install.h"
#include "platform/engine/log.h"
#include "platform/engine/painter.h"
#include "platform/engine/skeleton.h"
#include "platform/engine/stage.h"
#include "platform/engine/window.h"
#include "record/catalogue.h"

namespace ew {
namespace {

namespace fs = std::filesystem;

// Pixels along each axis for one unit of the canvas, so a unit covers 2 by 2 pixels of the file.
constexpr int kPixelsPerUnit = 2;
// Also the number of columns in the motion room, so that each animation fills exactly one row and
// no strip is split between pages.
constexpr int kStripFrames = 5;
constexpr BoxStyle kCell{rgb(0x86b87e), rgb(0x6ca468), 8};

// How many pictures fit on one page of the folder's room: "icons", with 6 columns and 9 rows,
// takes 54.
struct PictureFolder {
    std::string_view name;
    int columns;
    int rows;
};

/// The other folders hold only the parts of rigs.
constexpr PictureFolder kPictureFolders[] = {{"icons", 6, 9},  {"menu", 5, 8},   {"frames", 5, 8}, {"weapons", 4, 7},
                                             {"tiers", 4, 7},  {"skills", 5, 8}, {"relics", 5, 8}, {"ui", 3, 6},
                                             {"stages", 3, 3}, {"effects", 4, 7}};

// Keeps its own copy of the exhibit and looks the art up at each drawing. A rig that cannot be had
// leaves just the node's own drawing, such as its background.
class ExhibitView : public Node {
public:
    explicit ExhibitView(Exhibit exhibit) : exhibit_(std::move(exhibit)) {}

protected:
    void draw(Painter& painter, const Pen& pen) override {
        Node::draw(painter, pen);
        Art& art = stage()->art();
        if (!exhibit_.isRig) {
            const Vec2 own = art.size(exhibit_.name);
            return art.draw(painter, pen, exhibit_.name, Rect::around(box().centre(), own * zoomFor(own)));
        }
        Skeleton* rig = art.rig(exhibit_.name);
        if (!rig) return;
        // A rig exhibit must name an animation that the rig has, or none: `at` throws for an
        // unknown one.
        const Skeleton::Animation& played =
            exhibit_.animation.empty() ? *rig->rest : rig->animations.at(exhibit_.animation);
        const float zoom = zoomFor(rig->size);
        // Moves the pen so that the middle of the rig's box, not its origin, falls on the middle
        // of the node. With a size of 100 by 200 and an origin at (50, 180), the pen goes (0, 80)
        // times the zoom from the centre.
        rig->draw(painter, pen.moved(box().centre() + (rig->origin - rig->size / 2) * zoom),
                  {&rig->outfit(exhibit_.skins), &played, played.frameAt(exhibit_.progress * played.seconds), zoom});
    }

private:
    // Shrinks to fit but does not enlarge: 200 by 100 in a box of 100 by 100 gives 0.5, while 40
    // by 40 stays at 1.
    float zoomFor(Vec2 own) const { return std::min({1.f, size().x / own.x, size().y / own.y}); }

    Exhibit exhibit_;
};

/// The files of a folder of assets/, sorted and without their extension.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& file : fs::directory_iterator(shareFolder() / "assets" / folder)) {
        names.push_back(file.path().stem());
    }
    // A directory is listed in no fixed order; sorting keeps each exhibit on the same page from
    // run to run.
    std::ranges::sort(names);
    return names;
}

GalleryRoom picturesOf(const PictureFolder& folder) {
    GalleryRoom room{std::string(folder.name), folder.columns, folder.rows};
    for (const std::string& name : namesIn(fs::path("art") / folder.name)) {
        room.exhibits.push_back({room.title + "/" + name});
    }
    return room;
}

/// As the game combines her skins: each weapon in her hand, each costume alone, and over base and weapon.
GalleryRoom magician() {
    GalleryRoom room{"magician", 3, 6};
    const std::string base(kBaseSkin);
    // The last skin of the list becomes the caption, so the weapon or costume on show has to come
    // last.
    const auto wear = [&](std::vector<std::string> skins) { room.exhibits.push_back({"Character", true, skins}); };
    for (const WeaponCode weapon : allOf<WeaponCode>) wear({base, WeaponSkinName(weapon)});
    for (const std::string_view costume : kCostumeSkins) {
        wear({std::string(costume)});
        wear({base, WeaponSkinName(WeaponCode::epicStaff), std::string(costume)});
    }
    return room;
}

std::string captionOf(const Exhibit& exhibit) {
    if (!exhibit.isRig) return fs::path(exhibit.name).filename();
    // Needs a skin or an animation: `back` must not be called on an empty list. The rigs of the
    // motion room have no skins, but do name an animation.
    return exhibit.name + "\n" + (exhibit.animation.empty() ? exhibit.skins.back() : exhibit.animation);
}

Make<Node> sheet(const GalleryRoom& room, std::span<const Exhibit> page) {
    constexpr float kGap = 4;
    // There is one gap more than there are rows. For a canvas 604 high and 6 rows this gives (604
    // - 4) / 6 - 4 = 96, and 6 * 96 + 7 * 4 is 604 again.
    const float cellHeight = (kCanvas.y - kGap) / static_cast<float>(room.rows) - kGap;
    const auto cell = [&](const Exhibit& exhibit) {
        auto name = label(captionOf(exhibit), theme::onBar.sized(kSmallestText)).oneLine();
        return column(0, exhibitView(exhibit).background(kCell).grow(), std::move(name)).height(cellHeight);
    };
    return grid(room.columns, kGap).each(page, cell).padding(kGap).background(theme::menu);
}

Result<> drawRoom(const GalleryRoom& room, Stage& stage, Offscreen& screen, const fs::path& folder) {
    const auto perPage = static_cast<std::size_t>(room.columns * room.rows);
    for (std::size_t first = 0; first < room.exhibits.size(); first += perPage) {
        // The last page takes what is left. With 9 to a page, 20 exhibits make pages of 9, 9 and
        // 2, numbered 01 to 03; a room without exhibits writes no file.
        const auto page = std::span(room.exhibits).subspan(first, std::min(perPage, room.exhibits.size() - first));
        stage.root().destroyChildren();
        stage.endFrame();
        stage.root().add(sheet(room, page));
        screen.draw(stage);
        Result<> saved = screen.savePng(folder / fmt::format("{}-{:02}.png", room.title, first / perPage + 1));
        if (!saved) return saved;
    }
    return Done{};
}

}  // namespace

Make<Node> exhibitView(Exhibit exhibit) {
    return make<ExhibitView>(std::move(exhibit));
}

std::vector<GalleryRoom> galleryRooms(Art& art) {
    GalleryRoom cast{"cast", 4, 7};
    GalleryRoom motion{"motion", kStripFrames, 8};
    for (const std::string& name : namesIn("rigs")) {
        const Skeleton* rig = art.rig(name);
        if (!rig) continue;
        for (const auto& [skin, parts] : rig->skins) {
            // An effect has no name that a player reads, and shows only in motion.
            if (name != "Character" && !parts.title.empty()) cast.exhibits.push_back({name, true, {skin}});
        }
        for (const auto& [animation, keys] : rig->animations) {
            for (int frame = 0; frame < kStripFrames; ++frame) {
                // The five frames stand at 0, 0.2, 0.4, 0.6 and 0.8 of the animation; its very end
                // is not drawn.
                motion.exhibits.push_back({name, true, {}, animation, static_cast<float>(frame) / kStripFrames});
            }
        }
    }
    std::vector<GalleryRoom> rooms{magician(), std::move(cast), std::move(motion)};
    for (const PictureFolder& folder : kPictureFolders) rooms.push_back(picturesOf(folder));
    return rooms;
}

Result<> drawGallery(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return Failure{fmt::format("cannot make {}: {}", folder.string(), error.message())};

    bool broken = false;
    // Must listen before the rooms are listed, since rigs are already loaded there. The flag stays
    // set after the first error, and the remaining sheets are still written.
    const log::Listener errors([&](const log::Line& line) { broken = broken || line.type >= log::Type::Error; });
    Scheduler time;
    Offscreen screen(static_cast<int>(kCanvas.x) * kPixelsPerUnit, static_cast<int>(kCanvas.y) * kPixelsPerUnit);
    Stage stage(time);
    for (const GalleryRoom& room : galleryRooms(stage.art())) {
        if (Result<> drawn = drawRoom(room, stage, screen, folder); !drawn) return drawn;
    }
    if (broken) return Failure{"some of the art could not be read"};
    return Done{};
}

}  // namespace ew
