// The phone app: one device in a window when a display exists, or headless on the virtual clock
// (`--headless`): against the servers, or one scene on offline stand-ins, reporting what it did.

#include <CLI/CLI.hpp>
#include <chrono>
#include <fmt/format.h>

#include "app/GuestGameRun.h"
#include "app/HeadlessRun.h"
#include "app/SimCommand.h"
#include "app/WindowRun.h"

// Registers the options, parses them and hands over to one of four runs, tested in this order: the
// sim command, a headless scene report, a headless guest game, the window. The option variables
// are bound by reference and filled by parse, so their values may be copied between the option
// sets only after it.
int main(int argc, char** argv) {
  CLI::App cli{"Ludo: the phone app, in a window or as a headless device"};
  app::HeadlessRunOptions options;
  // The option pointers of scene and seconds are kept because the mode depends on whether they
  // were given, which their values cannot tell.
  auto* scene = cli.add_option("--scene", options.scene, "scene to open")->capture_default_str();
  auto* seconds = cli.add_option("--seconds", options.seconds,
                                 "how long to run: virtual seconds of a headless scene report (default 3); "
                                 "real seconds of a window (default: until it is closed)")
                      ->check(CLI::Range(0.0, 86400.0));
  cli.add_option("--fps", options.fps, "frames per virtual second, headless")->capture_default_str()->check(CLI::Range(1.0, 1000.0));
  cli.add_option("--data", options.data_folder, "the device's data folder")->capture_default_str();
  // Set before parsing, so that a given --seed replaces the clock value.
  options.seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  cli.add_option("--seed", options.seed, "seed of the device's random source (default: from the clock)");
  bool headless = false;
  cli.add_flag("--headless", headless,
               "run without a window, on the virtual clock: sign in to the servers as a guest, play a short game "
               "against the computer and go back to the menu; with --scene or --seconds, open the scene on offline "
               "stand-ins instead and report what it shows");
  app::WindowRunOptions window;
  cli.add_option("--pictures", window.pictures, "folder of PNG pictures replacing the made ones by name");
  cli.add_option("--sounds", window.sounds, "folder of WAV sounds replacing the made ones by name");
  cli.add_option("--screenshot", window.screenshot, "PNG of the window's last frame, written on closing");
  cli.add_option("--window-size", window.size, "the window's starting width and height (default: 85% of the display's height)")
      ->check(CLI::Range(1, 16384));
  cli.add_flag("--show-fps", window.show_fps, "show the frame rate and frame time over the window (F3 toggles it)");
  cli.add_option("--server-host", window.server.host, "host of the game server, the sign-in service and the room service")->capture_default_str();
  // For the three ports the command line wins over the environment variable, which wins over the
  // default shown in the help.
  cli.add_option("--game-port", window.server.game_port, "the game server's port")->envname("LUDO_GAME_PORT")->capture_default_str();
  cli.add_option("--auth-port", window.server.auth_port, "the sign-in service's port")->envname("LUDO_AUTH_PORT")->capture_default_str();
  cli.add_option("--rooms-port", window.server.rooms_port, "the room and chat service's port")->envname("LUDO_ROOMS_PORT")->capture_default_str();
  app::GuestGameOptions guest;
  cli.add_option("--network-timeout", guest.network_seconds, "headless: real seconds the servers may take to answer")
      ->capture_default_str()
      ->check(CLI::Range(0.1, 600.0));
  app::SimOptions sim;
  auto& simCommand = app::add_sim_command(cli, sim);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help prints and ends well; a bad option says why and ends with the usage exit code.
    return cli.exit(e) == 0 ? 0 : 2;
  }
  // Tested first, so with the sim command the flags for headless or window runs choose nothing.
  if (simCommand.parsed()) return app::run_sim(sim);
  if (headless) {
    // Giving either option is enough, even with its default value. "--headless --seconds 3" opens
    // a scene offline, while "--headless" alone plays against the servers.
    if (scene->count() > 0 || seconds->count() > 0) return app::run_headless(options);
    // The server options are stored once, in the window's set, and copied so that they also hold
    // for the guest game.
    guest.server = window.server;
    guest.data_folder = options.data_folder;
    guest.seed = options.seed;
    guest.fps = options.fps;
    return app::run_guest_game(guest);
  }
  // Checked only after the headless runs have returned, so those work without a display. The exit
  // code 1 differs from the 2 of a usage error.
  if (!app::window_available()) {
    fmt::print(stderr, "no display to open a window on; run without one with: ludo --headless\n");
    return 1;
  }
  window.scene = options.scene;
  window.data_folder = options.data_folder;
  window.seed = options.seed;
  // Copied only when given, because options.seconds holds a default meant for the scene report,
  // which would otherwise close the window after that time.
  if (seconds->count() > 0) window.seconds = options.seconds;  // otherwise until closed
  return app::run_window(window);
}
