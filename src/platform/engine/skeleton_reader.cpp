// Reads a rig file into a `Skeleton`.

#include <fmt/core.h>
#include <toml++/toml.h>

#include <algorithm>
#include <stdexcept>

#include "platform/engine/install.h"
#include "platform/engine/skeleton.h"

namespace ew {
namespace {

using View = toml::node_view<const toml::node>;

// The order must match the Channel enum, because an index here is used as the channel.
constexpr std::array<std::string_view, Skeleton::ChannelCount> kChannels{"x",      "y",      "rotate", "scale",
                                                                         "scaleX", "scaleY", "opacity"};

// Keys that the file lacks are taken from the one it is like, which is itself merged first. Insert
// leaves existing keys alone, and only the top level is merged: a file with its own animations
// table gets none of the other's animations.
toml::table parse(std::string_view name) {
    toml::table file = toml::parse(readAsset(fmt::format("rigs/{}.toml", name)));
    if (const auto like = file["like"].value<std::string>()) {
        for (auto&& [key, value] : parse(*like)) file.insert(key, std::move(value));
    }
    return file;
}

std::string text(View view) {
    return view.value_or(std::string());
}

// Each coordinate falls back by itself, so a list of one number keeps the other's default.
Vec2 point(View view, Vec2 otherwise = {}) {
    return {view[0].value_or(otherwise.x), view[1].value_or(otherwise.y)};
}

// A section that is absent or not a table is passed over, which makes it optional. Entries come
// sorted by key, not in file order; bones and slots are arrays because their order counts.
template <class Visit>
void forEachEntry(View view, Visit visit) {
    if (!view.is_table()) return;
    for (const auto& [key, value] : *view.as_table()) visit(std::string(key.str()), View(value));
}

template <class Visit>
void forEachElement(View view, Visit visit) {
    if (!view.is_array()) return;
    for (const toml::node& element : *view.as_array()) visit(View(element));
}

}  // namespace

class SkeletonReader {
public:
    SkeletonReader(Skeleton& rig, std::string_view name) : rig_(rig), file_(parse(name)) {}

    // The order matters: slots and animations need the bones, and the animator needs the
    // animations, to which it keeps pointers. These stay valid because map entries do not move.
    void read() {
        rig_.size = point(file_["size"]);
        rig_.origin = point(file_["origin"]);
        rig_.head = point(file_["head"], {rig_.origin.x, 0});
        forEachElement(file_["bones"], [&](View bone) { readBone(bone); });
        forEachElement(file_["slots"], [&](View slot) {
            rig_.slots_.push_back({text(slot["name"]), boneNamed(text(slot["bone"]))});
        });
        forEachEntry(file_["skins"], [&](const std::string& name, View) { rig_.skins[name] = skin(name, 0); });
        forEachEntry(file_["animations"], [&](const std::string& name, View keys) { readAnimation(name, keys); });
        // This must come before the next line, which looks at the first skin even when the file
        // names a default.
        if (rig_.skins.empty()) throw std::runtime_error("it has no skin");
        rig_.defaultSkin = file_["skin"].value_or(rig_.skins.begin()->first);

        const View animator = file_["animator"];
        rig_.rest = animation(animator["rest"]);
        forEachEntry(animator["bools"], [&](const std::string& name, View to) { rig_.bools[name] = animation(to); });
        forEachEntry(animator["triggers"],
                     [&](const std::string& name, View to) { rig_.triggers[name] = animation(to); });
    }

private:
    // An empty name means no bone. Only bones read so far are found, so a parent's index is always
    // lower than its child's, and a pose can be worked out in one pass.
    std::optional<std::size_t> boneNamed(const std::string& name) const {
        if (name.empty()) return std::nullopt;
        const auto found = std::ranges::find(rig_.bones_, name, &Skeleton::Bone::name);
        if (found == rig_.bones_.end()) throw std::runtime_error("no bone " + name);
        return found - rig_.bones_.begin();
    }

    const Skeleton::Animation* animation(View name) const {
        const auto found = rig_.animations.find(text(name));
        if (found == rig_.animations.end()) throw std::runtime_error("no animation " + text(name));
        return &found->second;
    }

    void readBone(View entry) {
        Skeleton::Bone bone{text(entry["name"]), boneNamed(text(entry["parent"])), point(entry["pivot"])};
        for (std::size_t channel = 0; channel < kChannels.size(); ++channel) {
            // The defaults change nothing: 1 for the channels that multiply, 0 for those that add.
            bone.rest[channel] = entry["rest"][kChannels[channel]].value_or(channel >= Skeleton::Scale ? 1.f : 0.f);
        }
        rig_.bones_.push_back(std::move(bone));
    }

    // Builds the skin it extends first, then lays its own title, parts and colours over it, entry
    // by entry.
    Skeleton::Skin skin(const std::string& name, std::size_t depth) const {
        const View entry = file_["skins"][name];
        // A chain without repeats cannot be longer than the number of skins, so going deeper means
        // that skins extend each other in a circle.
        if (!entry || depth > file_["skins"].as_table()->size()) throw std::runtime_error("no skin " + name);
        Skeleton::Skin made = entry["extends"] ? skin(text(entry["extends"]), depth + 1) : Skeleton::Skin{};
        made.title = entry["title"].value_or(made.title);
        // Each part stores its art file, so inherited parts keep theirs while the skin's own parts
        // use its own art, or else the file's.
        const std::string art = entry["art"].value_or(text(file_["art"]));
        forEachEntry(entry["parts"], [&](const std::string& slot, View id) { made.parts[slot] = {art, text(id)}; });
        forEachEntry(entry["palette"], [&](const std::string& from, View to) { made.palette[from] = text(to); });
        return made;
    }

    // Each bone gets a set of keys, even an empty one, because poses look them up by bone index.
    // Bones share the table with seconds, loop and linear, so they cannot use these names.
    void readAnimation(const std::string& name, View entry) {
        Skeleton::Animation& made = rig_.animations[name];
        made = {name, entry["seconds"].value_or(1.f), entry["loop"].value_or(true), entry["linear"].value_or(false)};
        for (const Skeleton::Bone& bone : rig_.bones_) {
            Skeleton::Keys& keys = made.bones.emplace_back();
            for (std::size_t channel = 0; channel < kChannels.size(); ++channel) {
                forEachElement(entry[bone.name][kChannels[channel]],
                               [&](View key) { keys[channel].push_back(key.value_or(0.f)); });
            }
        }
    }

    Skeleton& rig_;
    const toml::table file_;
};

// The reader is needed only during this call; what it throws leaves the constructor, so no
// half-read rig is left.
Skeleton::Skeleton(std::string_view name) : name_(name) {
    SkeletonReader(*this, name).read();
}

}  // namespace ew
