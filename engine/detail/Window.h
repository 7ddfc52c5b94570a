#pragma once

#include <optional>

#include "engine/Canvas.h"
#include "engine/Stage.h"
#include "engine/detail/Sdl.h"

namespace engine {

/// The desktop window: the drawing surface, and the events that it turns into the stage's input.
class Window {
public:
    /// Throws `StartError`.
    explicit Window(Stage::Options options);
    ~Window();

    Size size() const;
    /// The largest pixel rectangle of the design's shape, centred in the window.
    PixelRect viewport(Size design) const;
    /// Opens the surface of a headless window. Throws `StartError`.
    Canvas& canvas();

    /// Handles the pending events, first waiting for one when `wait` is set.
    void pumpEvents(Stage& stage, Application& application, bool wait);

private:
    void open();
    /// The window and its drawing surface; false when either cannot be had, or when the window would not keep its
    /// picture and `mustKeep` asks that it do.
    bool openSurface(bool mustKeep);
    void handle(const SDL_Event& event, Stage& stage, Application& application);
    void handleKey(const SDL_KeyboardEvent& key, Stage& stage);
    void handleWindowChange(const SDL_WindowEvent& change, Stage& stage, Application& application);
    void followTextField(Size design);
    Vec2 toDesign(int x, int y, Size design) const;

    struct Library {
        ~Library() { SDL_Quit(); }
    } library_;
    Stage::Options options_;
    detail::Owned<SDL_Window, SDL_DestroyWindow> window_;
    std::optional<Canvas> canvas_;
    Vec2 pointer_;
    bool minimised_ = false;
    bool composing_ = false;
};

}  // namespace engine
