#include "app/platform/sdl/Window.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <string_view>
#include <thread>

#include "app/platform/engine/App.h"
#include "app/platform/sdl/FrameCapture.h"
#include "common/Log.h"

namespace sdl {
namespace {

constexpr double kLongestFrame = 0.25;  // a stall (a dragged window) counts as this much time
constexpr double kRestAfter = 0.25;     // seconds of unchanged frames before the loop rests
// At rest nothing tells the loop when a timer of the app comes due: it looks this often.
constexpr double kRestingLook = 0.1;
constexpr double kDisplayShare = 0.85;  // of the display a new window takes

// The event that wakes a resting loop when another thread posts work to the app.
Uint32 posted_work_event() {
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

// Whether `renderer` is OpenGL rasterised on the CPU (Mesa's llvmpipe, softpipe or swrast, as on
// a machine with no graphics card or under Xvfb).
bool rasterises_on_cpu(SDL_Renderer& renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(&renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0) return false;
  if (!std::string_view(info.name).starts_with("opengl")) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get_string != nullptr ? get_string(kGlRenderer) : nullptr;
  if (name == nullptr) return false;
  const std::string_view gl(reinterpret_cast<const char*>(name));
  for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (gl.find(cpu) != std::string_view::npos) return true;
  }
  return false;
}

double seconds_since(Uint64 start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

Window::Window(engine::App& app, WindowOptions options)
    : app_(app), options_(std::move(options)), router_(app), show_fps_(options_.show_fps) {}

Window::~Window() { app_.main_queue().set_on_post(nullptr); }

SDL_Point fitted_window_size(int width, int height) {
  const double tall = std::min(kDisplayShare * height, kDisplayShare * width * kCanvasHeight / kCanvasWidth);
  const int h = std::max(1, static_cast<int>(std::lround(tall)));
  return {std::max(1, static_cast<int>(std::lround(h * kCanvasWidth / kCanvasHeight))), h};
}

ludo::Result<std::unique_ptr<Window>> Window::open(engine::App& app, WindowOptions options) {
  const bool fits_display = options.width == 0 && options.height == 0;
  if (!fits_display && (options.width < 1 || options.height < 1 || options.width > 16384 || options.height > 16384)) {
    return ludo::error("the window size must be 1 to 16384 pixels each way, or 0 x 0 to fit the display");
  }
  if (!(options.fps >= 1 && options.fps <= 240)) return ludo::error("the frame rate must be 1 to 240");
  std::unique_ptr<Window> window(new Window(app, std::move(options)));
  if (!window->video_.ok()) return ludo::error("no video: " + window->video_.error());
  if (fits_display) {
    SDL_Rect usable{0, 0, 540, 960};
    SDL_GetDisplayUsableBounds(0, &usable);
    const SDL_Point size = fitted_window_size(usable.w, usable.h);
    window->options_.width = size.x;
    window->options_.height = size.y;
  }
  const WindowOptions& o = window->options_;
  if (!window->make_target(o.software)) return ludo::error(std::string("no window: ") + SDL_GetError());
  if (!o.software && window->target_ && rasterises_on_cpu(*window->target_)) {
    // OpenGL drawn by the CPU costs several times what SDL's software renderer does for the same
    // frame: start again with that one.
    window->make_target(true);
  }
  if (!window->target_) return ludo::error(std::string("no renderer: ") + SDL_GetError());
  window->renderer_ = std::make_unique<Renderer>(*window->target_, o.renderer);
  app.main_queue().set_on_post([type = posted_work_event()] {
    SDL_Event wake{};
    wake.type = type;
    SDL_PushEvent(&wake);
  });
  return window;
}

bool Window::make_target(bool software) {
  const WindowOptions& o = options_;
  target_.reset();
  window_.reset();
  const Uint32 flags = SDL_WINDOW_RESIZABLE | (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  // The software renderer presents through the window's own pixels, not through a GL context.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, software ? "0" : "1");
  window_.reset(SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags));
  if (!window_) return false;
  Uint32 renderer_flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (o.vsync && !software) renderer_flags |= SDL_RENDERER_PRESENTVSYNC;
  target_.reset(SDL_CreateRenderer(window_.get(), -1, renderer_flags));
  // No accelerated renderer here: the software one draws the same frame.
  if (!target_ && !software) return make_target(true);
  return true;
}

std::string Window::renderer_name() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(target_.get(), &info) == 0 && info.name != nullptr ? info.name : "";
}

void Window::handle_window_event(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT) {
    const auto what = event.window.event;
    if (what == SDL_WINDOWEVENT_EXPOSED || what == SDL_WINDOWEVENT_SIZE_CHANGED || what == SDL_WINDOWEVENT_RESTORED) {
      redraw_ = true;
    }
  }
  // Some drivers lose what textures held; the kept frame is then painted whole again.
  if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) redraw_ = true;
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && event.key.repeat == 0) {
    show_fps_ = !show_fps_;
    redraw_ = true;
  }
}

bool Window::step(double dt) {
  const Uint64 begin = SDL_GetPerformanceCounter();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    handle_window_event(event);
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(window_.get(), &width, &height);
    router_.handle(event, width, height);
  }
  app_.tick(dt);
  ++frames_run_;
  if (options_.after_tick) options_.after_tick();
  const bool presented = draw(redraw_);
  if (presented) {
    SDL_RenderPresent(target_.get());
    ++frames_drawn_;
  }
  // New figures are shown by painting the frame again.
  redraw_ = frame_rate_.record(seconds_since(0), seconds_since(begin), presented) && show_fps_;
  const bool changed = renderer_->signature() != last_picture_;
  last_picture_ = renderer_->signature();
  return changed;
}

void Window::wait_for_event(double seconds) {
  if (seconds <= 0) return;
  SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(std::lround(seconds * 1000))));
}

void Window::run_frames(int frames, double dt) {
  for (int i = 0; i < frames && !app_.quit_requested(); ++i) step(dt);
}

int Window::run() {
  const double frame_time = 1.0 / options_.fps;
  const Uint64 started = SDL_GetPerformanceCounter();
  Uint64 last = started;
  bool first = true;
  double unchanged = 0;  // seconds the picture has stood still
  while (!app_.quit_requested()) {
    const Uint64 begin = SDL_GetPerformanceCounter();
    const double dt = first ? frame_time : std::min(seconds_since(last), kLongestFrame);
    first = false;
    last = begin;
    unchanged = step(dt) ? 0 : unchanged + dt;
    double left_to_run = 1e9;
    if (options_.run_seconds > 0) {
      left_to_run = options_.run_seconds - seconds_since(started);
      if (left_to_run <= 0) break;
    }
    // At rest the next frame waits for input or posted work; what the app's own timers bring is
    // looked for now and then.
    if (unchanged >= kRestAfter) wait_for_event(std::min(kRestingLook - seconds_since(begin), left_to_run));
    // Vsync may be off, or the frame skipped: sleep out the rest of the frame either way.
    const double left = frame_time - seconds_since(begin);
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
  }
  if (options_.screenshot_on_exit.empty()) return 0;
  auto written = screenshot(options_.screenshot_on_exit);
  if (written) return 0;
  ludo::logf("window: {}", written.error());
  return 1;
}

bool Window::draw(bool force) {
  renderer_->set_focus(router_.focus());
  if (!renderer_->draw(app_, force)) return false;
  if (show_fps_) frame_rate_.draw(*target_, renderer_->texts(), renderer_->transform().scale());
  return true;
}

ludo::Result<std::filesystem::path> Window::screenshot(const std::filesystem::path& path) {
  draw(true);
  auto frame = read_frame(*target_);
  SDL_RenderPresent(target_.get());
  if (!frame) return ludo::error(frame.error());
  return save_png(*frame.value(), path);
}

int run_window(engine::App& app, const WindowOptions& options) {
  auto window = Window::open(app, options);
  if (!window) {
    ludo::logf("window: {}", window.error());
    return 1;
  }
  return window.value()->run();
}

bool display_available() {
  const SdlSubsystem video(SDL_INIT_VIDEO);
  if (!video.ok()) return false;
  // With no display SDL falls back to a driver that shows nothing; that one counts only when
  // it was asked for (scripted runs, tests).
  const std::string_view driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && (wanted == nullptr || driver != wanted)) return false;
  const WindowPtr probe(SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1, SDL_WINDOW_HIDDEN));
  return probe != nullptr;
}

}  // namespace sdl
