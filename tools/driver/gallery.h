#pragma once

// Contact sheets of everything under assets/art and assets/rigs, drawn by the game's own renderer.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/make.h"
#include "platform/engine/result.h"

namespace ew {

class Art;

/// A picture, or one pose of a rig.
struct Exhibit {
    std::string name;
    bool isRig = false;
    std::vector<std::string> skins = {};  ///< None: the rig's own.
    std::string animation = {};           ///< None: at rest.
    float progress = 0;                   ///< Through the animation, 0 to 1.
};

/// The exhibit at its size in play, or smaller where its box is.
Make<Node> exhibitView(Exhibit exhibit);

struct GalleryRoom {
    std::string title;
    int columns;
    int rows;
    std::vector<Exhibit> exhibits;
};

/// The pictures by folder, every skin of every rig, and a strip of frames for every animation.
std::vector<GalleryRoom> galleryRooms(Art& art);

/// Writes `<room>-<page>.png` into the folder, which it makes. Fails when something could not be read or written.
Result<> drawGallery(const std::filesystem::path& folder);

}  // namespace ew
