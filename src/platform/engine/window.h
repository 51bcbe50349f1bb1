#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/result.h"

namespace ew {

class Stage;

/// The game's window: resizable, and at first as tall as suits the screen it opens on.
class Window {
public:
    /// Fails, in one line, when there is no display.
    static Result<std::unique_ptr<Window>> open(const std::string& title, std::string_view iconPicture);
    ~Window();

    /// Hands mouse, touch and keys to the stage. False once the window was asked to close, also by SIGINT or SIGTERM.
    bool pump(Stage& stage);
    /// The latest `pump` met an event: input, or a change to the window.
    bool stirred() const;
    /// Minimised or hidden: there is no use in drawing.
    bool hidden() const;
    void draw(Stage& stage);

private:
    struct State;

    explicit Window(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

/// Draws with SDL's software renderer into memory, with no display.
class Offscreen {
public:
    Offscreen(int width = 720, int height = 1280);
    ~Offscreen();

    void draw(Stage& stage);
    Result<> savePng(const std::filesystem::path& file) const;
    /// As 0xrrggbb.
    std::uint32_t pixel(int x, int y) const;
    /// Equal for equal pictures.
    std::uint64_t fingerprint() const;
    std::uint64_t texturesMade() const;

private:
    struct State;

    std::unique_ptr<State> state_;
};

}  // namespace ew
