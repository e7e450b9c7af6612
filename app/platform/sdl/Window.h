#pragma once
// The desktop window: a resizable portrait window that runs an app's frame loop on real time at
// a steady rate, routes input to it and draws it, the canvas letterboxed inside whatever size it
// is given. A frame that looks like the last one is not drawn again; once nothing has changed for
// a moment the loop sleeps until an event or work posted from another thread arrives, looking
// again a few times a second for timers that came due, so a resting menu costs next to nothing.
// F3 shows or hides the frame rate.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/platform/sdl/FrameRateOverlay.h"
#include "app/platform/sdl/InputRouter.h"
#include "app/platform/sdl/Renderer.h"
#include "app/platform/sdl/SdlHandles.h"
#include "app/platform/sdl/SdlSubsystem.h"
#include "common/Result.h"

namespace engine {
class App;
}

namespace sdl {

struct WindowOptions {
  std::string title = "Ludo";
  // The window's starting size; 0 fits it to the display (see fitted_window_size). The canvas
  // keeps its shape inside whatever size the window takes.
  int width = 0;
  int height = 0;
  double fps = 60;  // frames per second, 1 to 240
  bool vsync = true;
  // The software renderer: the same pixels on every machine. Without it the window draws with
  // the graphics card, or with the software renderer when OpenGL would run on the CPU anyway.
  bool software = false;
  bool hidden = false;       // no window on screen (scripted runs, tests)
  bool show_fps = false;     // the frame rate overlay from the start
  double run_seconds = 0;    // stop after this much real time; 0 runs until the app quits
  std::filesystem::path screenshot_on_exit;  // a PNG of the last frame; empty for none
  std::function<void()> after_tick;  // runs after each frame's tick, before drawing; may be empty
  RendererOptions renderer;
};

class Window {
 public:
  // Opens the window for `app`, which must outlive it. Fails with SDL's reason when no window
  // or renderer can be made, or the options are out of range.
  static ludo::Result<std::unique_ptr<Window>> open(engine::App& app, WindowOptions options);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Runs the frame loop on real time until the app quits (closing the window quits it) or
  // `run_seconds` have passed, then writes `screenshot_on_exit` if set. Returns the process exit
  // code: 0, or 1 when that screenshot could not be written.
  int run();

  // Runs `frames` frames of `dt` seconds each at once, without waiting between them.
  void run_frames(int frames, double dt = 1.0 / 60.0);

  // Writes the app's current frame to `path` as PNG, as shown (with the frame rate overlay when
  // it shows).
  ludo::Result<std::filesystem::path> screenshot(const std::filesystem::path& path);

  Renderer& renderer() { return *renderer_; }
  InputRouter& input() { return router_; }
  // SDL's name of the renderer drawing the window ("software", "opengl", ...).
  std::string renderer_name() const;
  // Frames drawn and presented so far (skipped look-alike frames not counted).
  unsigned long frames_drawn() const { return frames_drawn_; }
  // Frames the app ran so far (each tick, drawn or not).
  unsigned long frames_run() const { return frames_run_; }
  // The frame rate overlay: its figures, and whether it shows.
  const FrameRateOverlay& frame_rate() const { return frame_rate_; }
  bool showing_fps() const { return show_fps_; }

 private:
  Window(engine::App& app, WindowOptions options);
  // (Re)makes the window and its SDL renderer, falling back to the software one; false when no
  // window opens.
  bool make_target(bool software);
  // One frame: events, the app's tick, drawing. Returns whether the picture changed.
  bool step(double dt);
  // What the window itself does with an event (painting again, the overlay key); every event
  // goes on to the app as well.
  void handle_window_event(const SDL_Event& event);
  // Draws the app's frame and the overlay over it (unless the frame is skipped as unchanged and
  // `force` is not set). Returns whether it drew.
  bool draw(bool force);
  // Waits up to `seconds` for an event; returns at once when one is waiting.
  static void wait_for_event(double seconds);

  engine::App& app_;
  WindowOptions options_;
  // Declared in the order they are made, so they go in reverse: textures before their renderer.
  SdlSubsystem video_{SDL_INIT_VIDEO};
  WindowPtr window_;
  RendererPtr target_;
  std::unique_ptr<Renderer> renderer_;
  InputRouter router_;
  FrameRateOverlay frame_rate_;
  bool show_fps_ = false;
  bool redraw_ = true;
  std::uint64_t last_picture_ = 0;
  unsigned long frames_drawn_ = 0;
  unsigned long frames_run_ = 0;
};

// Opens a window for `app` and runs it (Window::open, then run). Returns the exit code: 1 when
// the window cannot open (the reason is logged).
int run_window(engine::App& app, const WindowOptions& options);

// The starting size of a window on a display of `width` x `height` usable pixels: about 85% of
// its height (or of its width, on a display narrower than the canvas), in the canvas's shape.
SDL_Point fitted_window_size(int width, int height);

// Whether a window can open here: a display, or SDL's offscreen driver named in SDL_VIDEODRIVER.
bool display_available();

}  // namespace sdl
