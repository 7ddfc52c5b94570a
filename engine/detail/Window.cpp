#include "engine/detail/Window.h"

#include <SDL_egl.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <link.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/TextField.h"

namespace engine {
namespace {

constexpr int kSmallestWidth = 480;
constexpr int kSmallestHeight = 270;
/// Decoded pictures, the terrain and the driver's textures are large blocks that come and go with scenes.
constexpr int kOwnPagesFrom = 256 * 1024;
/// Free room at the top of the heap that stays: a frame frees megabytes of small blocks there, which would otherwise
/// go back to the system and be asked for again in the next frame.
constexpr int kKeptFreeTop = 4 * 1024 * 1024;

/// The left button is a finger and the right button a second one.
std::optional<int> fingerOf(int button) {
    if (button == SDL_BUTTON_LEFT) return 0;
    if (button == SDL_BUTTON_RIGHT) return 1;
    return std::nullopt;
}

StartError failure(const std::string& what) {
    return StartError(what + ": " + SDL_GetError());
}

/// Without a display the library falls back to a driver that shows nothing, which only a request may choose.
bool fellBackToNoDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy" || driver == "evdev") && !SDL_getenv("SDL_VIDEODRIVER");
}

using Libraries = std::set<std::string>;

Libraries loadedLibraries() {
    Libraries loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* names) {
            if (library->dlpi_name && *library->dlpi_name) static_cast<Libraries*>(names)->insert(library->dlpi_name);
            return 0;
        },
        &loaded);
    return loaded;
}

/// The graphics driver holds memory that it never frees. Unloaded with the window, it would leave that memory
/// unreachable, and a leak checker would report it; so what drawing loaded stays, as it would until the end anyway.
void keepLoadedSince(const Libraries& before) {
    for (const std::string& library : loadedLibraries()) {
        if (!before.contains(library)) dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

/// Asks that the window keep its picture when it is presented, so that a frame may be drawn only where it changed.
/// Only the surface's own answer counts.
bool keepPicturesOnPresent() {
    void* const library = dlopen("libEGL.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (!library) return false;
    const auto function = [&]<class F>(F*, const char* name) { return reinterpret_cast<F*>(dlsym(library, name)); };
    const auto currentDisplay = function(static_cast<EGLDisplay (*)()>(nullptr), "eglGetCurrentDisplay");
    const auto currentSurface = function(static_cast<EGLSurface (*)(EGLint)>(nullptr), "eglGetCurrentSurface");
    const auto setAttribute =
        function(static_cast<EGLBoolean (*)(EGLDisplay, EGLSurface, EGLint, EGLint)>(nullptr), "eglSurfaceAttrib");
    const auto askAttribute =
        function(static_cast<EGLBoolean (*)(EGLDisplay, EGLSurface, EGLint, EGLint*)>(nullptr), "eglQuerySurface");
    bool kept = false;
    if (currentDisplay && currentSurface && setAttribute && askAttribute) {
        const EGLDisplay display = currentDisplay();
        const EGLSurface surface = currentSurface(EGL_DRAW);
        EGLint behaviour = 0;
        kept = display != EGL_NO_DISPLAY && surface != EGL_NO_SURFACE &&
               setAttribute(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) &&
               askAttribute(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) && behaviour == EGL_BUFFER_PRESERVED;
    }
    dlclose(library);
    return kept;
}

/// Where the window draws through GLX and can copy parts of its hidden picture to the screen, which leaves that
/// picture as it was, a frame is shown by copying only what was drawn again; none where it cannot.
Canvas::PartPresenter partPresenter(SDL_Window* window) {
    using CurrentContext = void* (*)();
    using Extensions = const char* (*)(Display*, int);
    using CopyPart = void (*)(Display*, ::Window, int, int, int, int);
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    if (!SDL_GetWindowWMInfo(window, &system) || system.subsystem != SDL_SYSWM_X11) return {};
    const auto current = reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    const auto extensions = reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    const auto copy = reinterpret_cast<CopyPart>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    Display* const display = system.info.x11.display;
    if (!current || !extensions || !copy || !current()) return {};
    const std::string names = std::string(" ") + extensions(display, DefaultScreen(display)) + " ";
    if (names.find(" GLX_MESA_copy_sub_buffer ") == std::string::npos) return {};
    const ::Window drawable = system.info.x11.window;
    return [window, display, drawable, copy](std::span<const PixelRect> parts) {
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(window, &width, &height);
        // Counted from the bottom left.
        for (const PixelRect& part : parts) {
            copy(display, drawable, part.x, height - part.y - part.height, part.width, part.height);
        }
    };
}

}  // namespace

Window::Window(Stage::Options options) : options_(std::move(options)) {
    // From this size on a block has pages of its own, which go back to the system when it is freed. Left to the
    // allocator's own limit, which rises with each large block freed, later ones would be cut from the heap and
    // leave resident holes behind when they go.
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeTop);
    if (!options_.headless) open();
}

Window::~Window() = default;

void Window::open() {
    if (options_.headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // The software rasteriser would start a thread for each processor, which costs more than it saves on frames that
    // are mostly unchanged and drawn only where they differ; two still draw a frame that moves whole in time. A
    // setting of the player's stays.
    setenv("LP_NUM_THREADS", "2", 0);
    const Libraries before = loadedLibraries();
    // A frame is drawn only where it changed when the window keeps its picture: through GLX, presenting by copying
    // parts of the hidden picture to the screen; else through EGL, asking that presenting keep it. Failing both, GLX
    // with a kept copy of the frame.
    struct Attempt {
        const char* egl;
        bool mustKeep;
    };
    bool windowOpened = false;
    for (const Attempt attempt : {Attempt{"0", true}, Attempt{"1", true}, Attempt{"0", false}}) {
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, attempt.egl);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw failure("no display");
        if (!options_.headless && fellBackToNoDisplay()) throw StartError("no display: is DISPLAY set?");
        if (openSurface(attempt.mustKeep)) break;
        windowOpened = window_ != nullptr;
        canvas_.reset();
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (!canvas_) throw failure(windowOpened ? "cannot draw with OpenGL" : "cannot open a window");
    keepLoadedSince(before);
    SDL_StopTextInput();
}

bool Window::openSurface(bool mustKeep) {
    canvas_.reset();
    window_.reset(SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.width, options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL));
    if (!window_) return false;
    SDL_SetWindowMinimumSize(window_.get(), std::min(kSmallestWidth, options_.width),
                             std::min(kSmallestHeight, options_.height));
    if (const auto icon = options_.icon.empty() ? std::nullopt : Image::load(options_.icon)) {
        SDL_SetWindowIcon(window_.get(), detail::surfaceOver(*icon).get());
    }

    // The library's own software renderer lacks the blend modes that the canvas needs.
    const Uint32 flags =
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (options_.headless ? 0 : SDL_RENDERER_PRESENTVSYNC);
    SDL_Renderer* const device = SDL_CreateRenderer(window_.get(), -1, flags);
    if (!device) return false;
    canvas_.emplace(std::shared_ptr<SDL_Renderer>(device, SDL_DestroyRenderer));
    // A window without a display draws into a surface that presenting leaves as it is.
    if (options_.headless) {
        canvas_->setWindowKeepsPictures(true);
    } else if (Canvas::PartPresenter presenter = partPresenter(window_.get())) {
        canvas_->presentPartsWith(std::move(presenter));
    } else if (keepPicturesOnPresent()) {
        canvas_->setWindowKeepsPictures(true);
    } else {
        if (mustKeep) return false;
        canvas_->setWindowKeepsPictures(false);
    }
    return true;
}

Canvas& Window::canvas() {
    if (!canvas_) open();
    return *canvas_;
}

Size Window::size() const {
    int width = options_.width;
    int height = options_.height;
    if (window_) SDL_GetWindowSize(window_.get(), &width, &height);
    return {width, height};
}

PixelRect Window::viewport(Size design) const {
    const Size window = size();
    const float scale = std::min(window.width / design.width, window.height / design.height);
    const int width = std::max(1, static_cast<int>(std::lround(design.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(design.height * scale)));
    return {(int(window.width) - width) / 2, (int(window.height) - height) / 2, width, height};
}

Vec2 Window::toDesign(int x, int y, Size design) const {
    const PixelRect area = viewport(design);
    return {(x - area.x) * design.width / area.width, design.height - (y - area.y) * design.height / area.height};
}

void Window::pumpEvents(Stage& stage, Application& application, bool wait) {
    if (!window_) return;
    SDL_Event event;
    if (wait && SDL_WaitEvent(&event)) handle(event, stage, application);
    while (SDL_PollEvent(&event)) handle(event, stage, application);
    followTextField(stage.size());
}

void Window::handle(const SDL_Event& event, Stage& stage, Application& application) {
    TextField* const field = TextField::attached();
    switch (event.type) {
        case SDL_QUIT: stage.quit(); break;
        case SDL_WINDOWEVENT: handleWindowChange(event.window, stage, application); break;
        case SDL_KEYDOWN: handleKey(event.key, stage); break;
        case SDL_MOUSEWHEEL: stage.wheel(pointer_, -event.wheel.preciseY); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            pointer_ = toDesign(event.button.x, event.button.y, stage.size());
            if (const auto finger = fingerOf(event.button.button)) {
                if (event.button.state == SDL_RELEASED) {
                    stage.touchEnded(*finger, pointer_);
                } else if (Rect({}, stage.size()).contains(pointer_)) {
                    stage.touchBegan(*finger, pointer_);
                    followTextField(stage.size());
                }
            }
            break;
        case SDL_MOUSEMOTION:
            pointer_ = toDesign(event.motion.x, event.motion.y, stage.size());
            for (const int button : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT}) stage.touchMoved(*fingerOf(button), pointer_);
            break;
        case SDL_TEXTINPUT:
            composing_ = false;
            if (field) field->insertText(event.text.text);
            break;
        case SDL_TEXTEDITING:
            composing_ = event.edit.text[0] != '\0';
            if (field) field->setComposition(event.edit.text);
            break;
        default: break;
    }
}

void Window::handleKey(const SDL_KeyboardEvent& key, Stage& stage) {
    TextField* const field = TextField::attached();
    const SDL_Keycode code = key.keysym.sym;
    if (field && composing_) return;
    if ((code == SDLK_ESCAPE || code == SDLK_AC_BACK) && !key.repeat) return stage.pressBack();
    if (!field) return;
    if (code == SDLK_BACKSPACE) field->deleteBackward();
    if (code == SDLK_RETURN || code == SDLK_KP_ENTER) field->insertText("\n");
    if (code == SDLK_v && (key.keysym.mod & KMOD_CTRL)) {
        const detail::Owned<char, SDL_free> pasted(SDL_GetClipboardText());
        const std::string_view text = pasted.get();
        field->insertText(text.substr(0, text.find_first_of("\r\n")));
    }
}

void Window::handleWindowChange(const SDL_WindowEvent& change, Stage& stage, Application& application) {
    switch (change.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (std::exchange(minimised_, true)) break;
            stage.cancelTouches();
            application.onBackground();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // What was uncovered is drawn again from the frame, which has not changed.
            if (canvas_) canvas_->forgetShown();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            if (std::exchange(minimised_, false)) application.onForeground();
            break;
        default: break;
    }
}

void Window::followTextField(Size design) {
    const TextField* const field = TextField::attached();
    if (!field) {
        composing_ = false;
        if (SDL_IsTextInputActive()) SDL_StopTextInput();
        return;
    }
    if (SDL_IsTextInputActive()) return;
    // The input method puts its candidates beside this rectangle.
    const PixelRect area = viewport(design);
    const float scale = area.height / design.height;
    const Rect box = field->worldBounds();
    const SDL_Rect pixels{area.x + int(box.x * scale), area.y + int((design.height - box.top()) * scale),
                          int(box.width * scale), int(box.height * scale)};
    SDL_StartTextInput();
    SDL_SetTextInputRect(&pixels);
}

}  // namespace engine
