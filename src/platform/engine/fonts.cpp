/*
 * Finds which of two font files can draw a letter, how far it moves the pen, and its raster at a
 * given size. All queries go through `State::find`, which tries the faces in order and remembers
 * the answer, so `has`, `advance` and `rasterise` agree on the face and on any substitute.
 * Measuring and drawing hold separate copies of the fonts, because drawing changes a font's size
 * and outline.
 */
#include "platform/engine/fonts.h"

#include <SDL_ttf.h>

#include <array>
#include <stdexcept>
#include <unordered_map>

#include "platform/engine/install.h"

namespace ew {
namespace {

constexpr std::array kFaces{"NanumSquareRoundB.ttf", "NanumGothicBold.ttf"};
constexpr int kMeasuringSize = 200;
constexpr char32_t kLacking = U'□';
/// More than the Korean syllables: only garbage from other players gets here.
constexpr std::size_t kMostLetters = 20'000;

using Font = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

Font open(const char* file) {
    Font font(TTF_OpenFont((shareFolder() / "fonts" / file).c_str(), kMeasuringSize), TTF_CloseFont);
    if (!font) throw std::runtime_error(std::string("cannot open the font: ") + TTF_GetError());
    // Hinting would bend advances to the pixel grid of one size; without it, one measurement
    // serves every size.
    TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
    return font;
}

}  // namespace

struct Fonts::State {
    struct Library {
        Library() { TTF_Init(); }
        ~Library() { TTF_Quit(); }
    };

    struct Letter {
        std::size_t face;
        char32_t shown;
        float advance;
    };

    // Stands before the fonts: members are built in order and destroyed in reverse, so the library
    // starts before the first `open` and quits after the last font is closed.
    Library library;
    std::array<Font, 2> measuring{open(kFaces[0]), open(kFaces[1])};
    std::array<Font, 2> drawing{open(kFaces[0]), open(kFaces[1])};
    std::unordered_map<char32_t, Letter> letters;

    Letter find(char32_t letter) {
        if (const auto known = letters.find(letter); known != letters.end()) return known->second;
        if (letters.size() > kMostLetters) letters.clear();
        for (std::size_t face = 0; face < measuring.size(); ++face) {
            int left = 0;
            int right = 0;
            int advance = 0;
            if (!TTF_GlyphIsProvided32(measuring[face].get(), letter)) continue;
            TTF_GlyphMetrics32(measuring[face].get(), letter, &left, &right, nullptr, nullptr, &advance);
            // A face may list a sign and draw nothing for it.
            if (right <= left && letter != U' ' && letter != U'　') continue;
            return letters[letter] = {face, letter, static_cast<float>(advance) / kMeasuringSize};
        }
        // A lacking letter is stored under its own code with the box's data, so `shown` differs
        // from it and `has` says no. If the box is lacking too, the question mark ends the
        // recursion.
        return letters[letter] = letter == kLacking ? Letter{0, U'?', 0.6f} : find(kLacking);
    }
};

Fonts::Fonts() : state_(std::make_unique<State>()) {}

Fonts::~Fonts() = default;

bool Fonts::has(char32_t letter) {
    return state_->find(letter).shown == letter;
}

float Fonts::advance(char32_t letter) {
    return state_->find(letter).advance;
}

Raster Fonts::rasterise(char32_t letter, int pixels, int outline, Color color) {
    const State::Letter found = state_->find(letter);
    TTF_Font* font = state_->drawing[found.face].get();
    // The font keeps the outline of the last call, and the metrics must be those of the bare
    // letter.
    TTF_SetFontOutline(font, 0);
    TTF_SetFontSize(font, std::max(pixels, 1));
    int left = 0;
    int top = 0;
    TTF_GlyphMetrics32(font, found.shown, &left, nullptr, nullptr, &top, nullptr);
    const int ascent = std::max(TTF_FontAscent(font), top);

    TTF_SetFontOutline(font, outline);
    Raster raster = Raster::adopt(TTF_RenderGlyph32_Blended(font, found.shown, {color.r, color.g, color.b, 255}));
    // The outline widens the surface on each side: a left of -2, an ascent of 40 and an outline of
    // 3 give (-5, -43).
    raster.offset = {static_cast<float>(std::min(left, 0) - outline), static_cast<float>(-ascent - outline)};
    raster.trim();
    return raster;
}

}  // namespace ew
