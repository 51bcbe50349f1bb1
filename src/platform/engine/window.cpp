/*
 * Gives a stage two places to be drawn: a window on screen and a surface in memory, each pairing
 * an SDL renderer with a painter. `pump` drains SDL's events into the stage, with positions in
 * canvas coordinates, and then matches text input to the focused field; `draw` brackets the
 * stage's drawing between the painter's `begin` and `end`. The surface in memory can then be
 * saved, hashed or read pixel by pixel.
 */
#include "platform/engine/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/core.h>

#include <limits>
#include <stdexcept>

#include "platform/engine/controls.h"
#include "platform/engine/install.h"
#include "platform/engine/painter.h"
#include "platform/engine/stage.h"

namespace ew {
namespace {

using Renderer = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;

constexpr float kWheelStep = 90;
constexpr int kNewPosesPerFrame = 3;

/// SDL falls back on drivers that show nothing; those count only when the player asked for one.
bool reachesAScreen() {
    // The driver has a name only once video is initialised; before that the pointer is null, from
    // which no string_view may be made.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return SDL_getenv("SDL_VIDEODRIVER") || (driver != "offscreen" && driver != "dummy" && driver != "evdev");
}

}  // namespace

struct Window::State {
    struct Video {
        ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    };

    // Members are destroyed from the last to the first: painter, renderer, window, and then the
    // video subsystem, which must outlast the other three.
    Video video;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, SDL_DestroyWindow};
    Renderer renderer{nullptr, SDL_DestroyRenderer};
    std::unique_ptr<Painter> painter;
    Vec2 pointer;
    bool typing = false;
    bool stirred = false;

    /// From the canvas to the window's own coordinates, which need not be pixels.
    Transform toWindow() const {
        int width = 1;
        int height = 1;
        // Mouse events and the text input rectangle use these units; on a high-DPI screen the
        // renderer's output size can be a different one.
        SDL_GetWindowSize(window.get(), &width, &height);
        const Rect view = Painter::viewport({static_cast<float>(width), static_cast<float>(height)});
        return Transform::move(view.origin()) * Transform::scale({view.w / kCanvas.x, view.h / kCanvas.y});
    }

    // Remembers the position as well, since a wheel event is passed on at the latest one.
    Vec2 point(int x, int y) { return pointer = toWindow().inverse()({static_cast<float>(x), static_cast<float>(y)}); }

    void handle(const SDL_Event& event, Stage& stage) {
        // SDL turns the first finger into the left mouse button.
        const bool left = event.button.button == SDL_BUTTON_LEFT;
        switch (event.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (left) stage.pointerDown(point(event.button.x, event.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (left) stage.pointerUp(point(event.button.x, event.button.y));
                break;
            case SDL_MOUSEMOTION: stage.pointerMove(point(event.motion.x, event.motion.y)); break;
            case SDL_MOUSEWHEEL: stage.wheel(pointer, event.wheel.preciseY * kWheelStep); break;
            case SDL_TEXTINPUT: stage.typeText(event.text.text); break;
            case SDL_TEXTEDITING: stage.composeText(event.edit.text); break;
            case SDL_KEYDOWN: handleKey(event.key.keysym, stage); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) stage.pointerCancel();
                break;
            // After a device reset SDL requires textures to be created anew.
            case SDL_RENDER_DEVICE_RESET: painter->forgetAll(); break;
            default: break;
        }
    }

    static void handleKey(const SDL_Keysym& key, Stage& stage) {
        if (key.sym == SDLK_BACKSPACE) stage.pressKey(Stage::Key::Backspace);
        if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) stage.pressKey(Stage::Key::Enter);
        if (key.sym == SDLK_ESCAPE) stage.pressKey(Stage::Key::Escape);
        // The scancode names the key's place, so pasting also works in layouts where that key
        // types no Latin v, such as Cyrillic ones.
        if (key.scancode == SDL_SCANCODE_V && (key.mod & (KMOD_CTRL | KMOD_GUI))) {
            const std::unique_ptr<char, decltype(&SDL_free)> pasted(SDL_GetClipboardText(), SDL_free);
            if (pasted) stage.typeText(pasted.get());
        }
    }

    /// The input method, or a phone's keyboard, is on exactly while a field has the focus.
    void followFocus(Stage& stage) {
        const InputField* field = stage.focused();
        const bool dropped = stage.takeDroppedComposition();
        // A composition dropped while a field keeps the focus stops the input here and starts it
        // again below, in the same call, so that the input method begins afresh.
        if (typing && (!field || dropped)) {
            SDL_StopTextInput();
            typing = false;
        }
        if (typing || !field) return;
        const Rect place = toWindow().bounds(stage.canvasRect(*field));
        const SDL_Rect rect{static_cast<int>(place.x), static_cast<int>(place.y), static_cast<int>(place.w),
                            static_cast<int>(place.h)};
        SDL_StartTextInput();
        SDL_SetTextInputRect(&rect);
        typing = true;
    }
};

Window::Window(std::unique_ptr<State> state) : state_(std::move(state)) {}

Window::~Window() = default;

Result<std::unique_ptr<Window>> Window::open(const std::string& title, std::string_view iconPicture) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
#ifdef __LINUX__
    // Tried where it cannot be, Wayland prints a complaint of its own.
    if (!SDL_getenv("XDG_RUNTIME_DIR") && !SDL_getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
#endif
    auto state = std::make_unique<State>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !reachesAScreen()) {
        return Failure{"there is no display to open a window on"};
    }

    SDL_Rect screen{0, 0, static_cast<int>(kCanvas.x), static_cast<int>(kCanvas.y)};
    SDL_GetDisplayUsableBounds(0, &screen);
    constexpr float kRoomForTitleBar = 0.92f;
    // A usable height of 1000 leaves 920 for the window, or the canvas's height if that is less.
    const Rect fitted = Painter::viewport(
        {static_cast<float>(screen.w), std::min(static_cast<float>(screen.h) * kRoomForTitleBar, kCanvas.y)});
    state->window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         static_cast<int>(std::ceil(fitted.w)), static_cast<int>(fitted.h),
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    // Without a window there is no renderer either, so the one check below covers both failures.
    if (state->window) state->renderer.reset(SDL_CreateRenderer(state->window.get(), -1, 0));
    if (!state->renderer) return Failure{fmt::format("cannot open a window: {}", SDL_GetError())};
    state->painter = std::make_unique<Painter>(state->renderer.get());

    SDL_SetWindowMinimumSize(state->window.get(), 180, 320);
    const Raster icon = Raster::fromSvg(readAsset(fmt::format("art/{}.svg", iconPicture)), 128, 128);
    if (icon.surface) SDL_SetWindowIcon(state->window.get(), icon.surface.get());
    // SDL may switch text input on by itself when video starts; `typing` begins as false, and this
    // makes the two agree.
    SDL_StopTextInput();
    return std::unique_ptr<Window>(new Window(std::move(state)));
}

bool Window::pump(Stage& stage) {
    bool open = true;
    state_->stirred = false;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        // Quitting does not end the loop: the events queued behind it are still handled.
        if (event.type == SDL_QUIT) open = false;
        state_->stirred = true;
        state_->handle(event, stage);
    }
    state_->followFocus(stage);
    return open;
}

bool Window::stirred() const {
    return state_->stirred;
}

bool Window::hidden() const {
    return SDL_GetWindowFlags(state_->window.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED);
}

void Window::draw(Stage& stage) {
    state_->painter->begin(kNewPosesPerFrame);
    stage.draw(*state_->painter);
    state_->painter->end();
}

// The renderer draws into the surface and the painter uses the renderer, so the order of the
// members matters, both for creation and, in reverse, for destruction. Without a surface or a
// renderer the constructor throws.
struct Offscreen::State {
    State(int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr, SDL_DestroyRenderer),
          painter(renderer.get()) {
        if (!renderer) throw std::runtime_error(SDL_GetError());
    }

    std::unique_ptr<SDL_Surface, Raster::Free> surface;
    Renderer renderer;
    Painter painter;
};

Offscreen::Offscreen(int width, int height) : state_(std::make_unique<State>(width, height)) {}

Offscreen::~Offscreen() = default;

void Offscreen::draw(Stage& stage) {
    state_->painter.begin(std::numeric_limits<int>::max());
    stage.draw(state_->painter);
    state_->painter.end();
}

Result<> Offscreen::savePng(const std::filesystem::path& file) const {
    if (IMG_SavePNG(state_->surface.get(), file.c_str()) != 0) return Failure{IMG_GetError()};
    return Done{};
}

std::uint32_t Offscreen::pixel(int x, int y) const {
    const SDL_Surface& surface = *state_->surface;
    // The pitch counts bytes and a pixel takes 4: with a pitch of 2880, pixel (3, 2) is at 2 * 720
    // + 3 = 1443. The mask drops the unused top byte; x and y must lie inside the surface.
    return static_cast<const std::uint32_t*>(surface.pixels)[y * (surface.pitch / 4) + x] & 0xffffff;
}

std::uint64_t Offscreen::fingerprint() const {
    const SDL_Surface& surface = *state_->surface;
    // Covers whole rows of `pitch` bytes. std::hash promises equal values only within one run of
    // the program.
    return std::hash<std::string_view>{}(
        {static_cast<const char*>(surface.pixels), static_cast<std::size_t>(surface.pitch) * surface.h});
}

std::uint64_t Offscreen::texturesMade() const {
    return state_->painter.texturesMade();
}

}  // namespace ew
