#include "app/App.h"

#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <streambuf>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/driver/Driver.h"
#include "engine/io/Paths.h"
#include "engine/render/Renderer.h"
#include "app/AutoPlayEveryBattle.h"
#include "app/HeadlessBattle.h"
#include "battle/BattlefieldController.h"
#include "battle/DifficultyType.h"
#include "battle/GameModeType.h"
#include "core/GameSettings.h"
#include "core/PathObjectConstants.h"
#include "core/SceneNameConstants.h"
#include "core/BaseData.h"
#include "data/assets/OlympusAsset.h"
#include "data/assets/StageScenarioAsset.h"
#include "engine/io/Resources.h"
#include "platform/ads/LocalAds.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/social/LocalSocialLogin.h"
#include "platform/store/LocalStore.h"
#include "platform/savedgames/LocalSavedGames.h"
#include "services/AdsManager.h"
#include "services/GameIAP.h"
#include "services/GameServicesWrapper.h"
#include "services/SocialLoginManager.h"
#include "services/StageRankingService.h"
#include "services/PurchaseFulfilment.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBadUsage = 2;
constexpr int kStartupFailed = 1;
constexpr uint64_t kDefaultHeadlessSeed = 1;
constexpr int64_t kDemoFrames = 600;

volatile std::sig_atomic_t g_signalled = 0;
volatile std::sig_atomic_t g_drivenFromStdin = 0;

extern "C" void OnSignal(int) {
  g_signalled = 1;
  // A driver about to block on stdin would miss the flag; a closed stdin reads as the end of input.
  if (g_drivenFromStdin) ::close(STDIN_FILENO);
}

// No SA_RESTART: a blocking read of the driver's input returns, so a signal ends a driven run too.
// SA_RESETHAND: a second signal kills a run that hangs.
void InstallSignalHandlers() {
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

// Unbuffered output to a file descriptor; the driver's answers are flushed line by line anyway.
class FdStreamBuf : public std::streambuf {
 public:
  explicit FdStreamBuf(int fd) : fd_(fd) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    char ch = traits_type::to_char_type(c);
    return WriteAll(&ch, 1) ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override { return WriteAll(s, n) ? n : 0; }

 private:
  bool WriteAll(const char* s, std::streamsize n) {
    while (n > 0) {
      ssize_t w = ::write(fd_, s, static_cast<size_t>(n));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      s += w;
      n -= w;
    }
    return true;
  }
  int fd_;
};

// Every log line goes to mythbattle.log in the data folder (rewritten each run, private, never through a
// link); the console gets only warnings and errors, and the run's summary (ConsoleSummary).
std::FILE* g_logFile = nullptr;

void InstallLogSink() {
  // Private from the first byte and never through a symbolic link, like every data-folder file.
  const fs::path path = engine::Paths::DataDir() / "mythbattle.log";
  const int fd = engine::Paths::OpenPrivateFile(path, true);
  g_logFile = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
  if (!g_logFile) {
    if (fd >= 0) ::close(fd);
    std::fprintf(stderr, "warning: [App] cannot write %s: %s\n", path.c_str(), std::strerror(errno));
  }
  engine::Debug::SetSink([](engine::LogLevel level, std::string_view msg) {
    const char* prefix = level == engine::LogLevel::Error     ? "error: "
                         : level == engine::LogLevel::Warning ? "warning: "
                                                              : "";
    if (level != engine::LogLevel::Info)
      std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(msg.size()), msg.data());
    if (g_logFile) {
      std::fprintf(g_logFile, "%s%.*s\n", prefix, static_cast<int>(msg.size()), msg.data());
      std::fflush(g_logFile);
    }
  });
}

// A summary line: in the log like any other line, and on the console (stderr when driven, since
// stdout then holds the driver's answers).
void ConsoleSummary(const std::string& line, bool toStdout) {
  engine::Debug::Log(line);
  if (toStdout) {
    std::cout << line << std::endl;
  } else {
    std::cerr << line << std::endl;
  }
}

fs::path ExecutableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

bool ParseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

fs::path DefaultResources() {
  std::vector<fs::path> candidates{fs::current_path() / "resources"};
  if (fs::path dir = ExecutableDir(); !dir.empty()) candidates.push_back(dir / ".." / ".." / "resources");
#ifdef MB_SOURCE_DIR
  candidates.push_back(fs::path(MB_SOURCE_DIR) / "resources");
#endif
  for (const fs::path& p : candidates) {
    std::error_code ec;
    if (fs::is_directory(p, ec)) return fs::weakly_canonical(p, ec);
  }
  return candidates.front();
}

std::optional<BattleSelection> ParseBattleSelection(std::string_view text, std::string& error) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    size_t colon = text.find(':', start);
    parts.push_back(text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  BattleSelection b;
  if (parts.size() != 3 || !ParseInt(parts[0], b.mode) || !ParseInt(parts[1], b.stage) ||
      !ParseInt(parts[2], b.difficulty)) {
    error = "--battle: expected MODE:STAGE:DIFFICULTY as three integers, got '" + std::string(text) + "'";
    return std::nullopt;
  }
  switch (b.mode) {
    case 0:
      if (b.stage < 1 || b.stage > 53) error = "--battle: campaign stages are 1..53";
      else if (b.difficulty < 0 || b.difficulty > 2) error = "--battle: campaign difficulty is 0..2";
      break;
    case 1:
      if (b.stage < 0) error = "--battle: Olympus stages start at 0";
      else if (b.difficulty != -1) error = "--battle: Olympus battles take difficulty -1";
      break;
    case 2:
      if (b.stage != 1 || b.difficulty != -1) error = "--battle: the hell battle is 2:1:-1";
      break;
    default:
      error = "--battle: unknown mode " + std::to_string(b.mode) + " (0 campaign, 1 Olympus, 2 hell)";
  }
  if (!error.empty()) return std::nullopt;
  return b;
}

std::optional<AppOptions> ParseCommandLine(int argc, const char* const* argv, int& exitCode) {
  AppOptions o;
  CLI::App cli{"Myth Battle: a side-on lane-battle game.", "mythbattle"};
  cli.add_flag("--headless", o.headless, "Run without a window, with a fixed time step, as fast as possible");
  cli.add_option("--data-dir", o.dataDir, "Folder for prefs, saves and logs")->type_name("DIR");
  cli.add_option("--resources", o.resources, "Folder of the game's content")->type_name("DIR");
  // Whole numbers are checked as text: the library's conversion would take "-4" as a huge seed and an
  // overlong number as the type's largest.
  auto wholeIn = [](auto low, auto high) {
    return CLI::Validator(
        [low, high](std::string& v) -> std::string {
          decltype(low) n{};
          const bool digits = !v.empty() && v.find_first_not_of("0123456789") == std::string::npos;
          const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
          if (!digits || ec != std::errc() || end != v.data() + v.size() || n < low || n > high)
            return "expected a whole number in [" + std::to_string(low) + ", " + std::to_string(high) + "]";
          return "";
        },
        "");
  };
  auto* seed = cli.add_option("--seed", o.seed, "Seed of the random streams")
                   ->type_name("N")
                   ->check(wholeIn(uint64_t{0}, UINT64_MAX));
  // NaN passes every range comparison: the number must be finite first.
  auto finiteIn = [](double low, double high, std::string tooBig) {
    return CLI::Validator(
        [low, high, tooBig](std::string& v) -> std::string {
          double d = 0;
          const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
          if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(d)) return "expected a finite number";
          if (d > high && !tooBig.empty()) return tooBig;
          if (d < low || d > high) return "expected a number in [" + CLI::detail::to_string(low) + ", " +
                                          CLI::detail::to_string(high) + "]";
          return "";
        },
        "");
  };
  cli.add_option("--dt", o.dt,
                 "Fixed time step in seconds for headless runs (default 1/60; at most 1/3, the engine's cap on "
                 "one frame's time)")
      ->type_name("S")
      ->check(finiteIn(1e-6, 1.0 / 3.0,
                       "the engine caps one frame at 1/3 s (0.3333333333333333); a longer step would not be honoured"));
  auto* frames = cli.add_option("--frames", o.frames, "Stop after N frames")
                     ->type_name("N")
                     ->check(wholeIn(int64_t{1}, INT64_MAX));
  auto* seconds = cli.add_option("--seconds", o.seconds, "Stop after S seconds of unscaled time")
                      ->type_name("S")
                      ->check(finiteIn(1e-6, 1e9, ""));
  frames->excludes(seconds);
  cli.add_option("--scene", o.scene, "Scene to start in (default: Menu when present, else Demo)")->type_name("NAME");
  auto* battle =
      cli.add_option("--battle", o.battle,
                     "Play one battle to its result, then quit: campaign 0:1..53:0..2, Olympus 1:STAGE:-1, hell 2:1:-1")
          ->type_name("MODE:STAGE:DIFFICULTY");
  cli.add_flag("--autoplay", o.autoplay,
               "Play the player's side with a simple policy: the --battle, or without it every battle of the run");
  cli.add_option("--trace", o.trace, "Write the battle's state hash to FILE every second of battle time")
      ->type_name("FILE")
      ->needs(battle);
  cli.add_option("--max-battle-seconds", o.maxBattleSeconds,
                 "Stop the --battle as unfinished after S seconds of game time (default 1800)")
      ->type_name("S")
      ->check(finiteIn(1.0, 1e6, ""))
      ->needs(battle);
  cli.add_option("--drive", o.drive, "Read automation commands (JSON lines) from FILE, or stdin with -")
      ->type_name("FILE|-");
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame at the end of the run")
      ->type_name("FILE");
  auto* store =
      cli.add_option("--store", o.store, "The local store sells the catalogue's products; purchases complete a second later")
          ->type_name("local")
          ->check(CLI::IsMember({"local"}));
  cli.add_option("--store-outcome", o.storeOutcome, "How every local purchase ends: bought, failed or cancelled")
      ->type_name("success|fail|cancel")
      ->check(CLI::IsMember({"success", "fail", "cancel"}))
      ->needs(store);
  cli.add_option("--ads", o.ads, "Local adverts become ready and end watched, skipped or failed")
      ->type_name("watch|skip|fail")
      ->check(CLI::IsMember({"watch", "skip", "fail"}));

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    exitCode = 0;
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    std::cerr << "mythbattle: " << e.what() << "\nRun 'mythbattle --help' for the flags.\n";
    exitCode = kBadUsage;
    return std::nullopt;
  }
  o.seedGiven = seed->count() > 0;
  if (!o.battle.empty()) {
    std::string error;
    if (!ParseBattleSelection(o.battle, error)) {
      std::cerr << "mythbattle: " << error << '\n';
      exitCode = kBadUsage;
      return std::nullopt;
    }
  }
  return o;
}

int RunApp(int argc, const char* const* argv) {
  int exitCode = 0;
  std::optional<AppOptions> parsed = ParseCommandLine(argc, argv, exitCode);
  if (!parsed) return exitCode;
  const AppOptions& o = *parsed;

  std::optional<BattleSelection> battle;
  if (!o.battle.empty()) {
    std::string error;
    battle = ParseBattleSelection(o.battle, error);
    if (!o.scene.empty()) {
      std::cerr << "mythbattle: --battle starts in the battle scene; leave out --scene\n";
      return kBadUsage;
    }
  }

  if (!o.resources.empty()) {
    std::error_code ec;
    if (!fs::is_directory(o.resources, ec)) {
      std::cerr << "mythbattle: --resources: '" << o.resources << "' is not a folder\n";
      return kBadUsage;
    }
    engine::Paths::SetResourcesRoot(o.resources);
  } else {
    engine::Paths::SetResourcesRoot(DefaultResources());
  }
  if (!o.dataDir.empty()) {
    // A missing folder is created; anything else in its place would leave the run unable to save.
    std::error_code ec;
    if (fs::exists(o.dataDir, ec) && !fs::is_directory(o.dataDir, ec)) {
      std::cerr << "mythbattle: --data-dir: '" << o.dataDir << "' exists and is not a folder\n";
      return kBadUsage;
    }
    engine::Paths::SetDataDir(o.dataDir);
  }

  std::istream* driveIn = nullptr;
  std::ifstream driveFile;
  if (!o.drive.empty()) {
    if (o.drive == "-") {
      driveIn = &std::cin;
      g_drivenFromStdin = 1;
    } else {
      driveFile.open(o.drive);
      if (!driveFile) {
        std::cerr << "mythbattle: --drive: cannot read '" << o.drive << "'\n";
        return kBadUsage;
      }
      driveIn = &driveFile;
    }
  }

  if (battle && battle->mode == static_cast<int>(GameModeType::Campaign)) {
    const std::string stage =
        PathObjectConstants::GetCampaignStage(static_cast<DifficultyType>(battle->difficulty), battle->stage);
    if (!engine::Resources::Exists<StageScenarioAsset>(stage)) {
      std::cerr << "mythbattle: --battle: no campaign stage " << battle->stage << " at difficulty " << battle->difficulty
                << " (missing " << stage << ")\n";
      return kBadUsage;
    }
  }
  if (battle && battle->mode == static_cast<int>(GameModeType::Olympus)) {
    const OlympusAsset* olympus =
        BaseData::Instance().GetDataFromResources<OlympusAsset>(PathObjectConstants::GetOlympushData(), true);
    const int stages = olympus ? static_cast<int>(olympus->stages.size()) : 0;
    if (battle->stage >= stages) {
      std::cerr << "mythbattle: --battle: no Olympus stage " << battle->stage << " (the Olympus asset has " << stages
                << ")\n";
      return kBadUsage;
    }
  }
  if (battle) {
    // What the stage map writes before it loads the battle.
    BattlefieldController::ModeIndex = battle->mode;
    BattlefieldController::StageIndex = battle->stage;
    BattlefieldController::DifficultyIndex = battle->difficulty;
  }
  std::unique_ptr<AutoPlayEveryBattle> autoplayAll;
  if (o.autoplay && !battle) autoplayAll = std::make_unique<AutoPlayEveryBattle>(o.drive.empty());
  std::unique_ptr<HeadlessBattle> runner;
  if (battle) {
    runner = std::make_unique<HeadlessBattle>(
        BattleRunOptions{o.battle, o.autoplay, o.trace, o.maxBattleSeconds, !o.drive.empty()});
    std::string error;
    if (!runner->Open(error)) {
      std::cerr << "mythbattle: " << error << '\n';
      return kBadUsage;
    }
  }

  RegisterDemoScene();
  std::string sceneName = battle ? std::string(SceneNameConstants::Battle) : o.scene;
  if (sceneName.empty()) sceneName = engine::SceneManager::SceneExists("Menu") ? "Menu" : "Demo";
  if (!engine::SceneManager::SceneExists(sceneName)) {
    std::cerr << "mythbattle: --scene: unknown scene '" << sceneName << "'\n";
    return kBadUsage;
  }

  // The driver's answers own stdout: anything else written there (ours or a library's) goes to stderr.
  int answerFd = -1;
  if (driveIn) {
    std::fflush(stdout);
    answerFd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    std::signal(SIGPIPE, SIG_IGN);  // a reader that goes away ends the run instead of killing it
  }

  InstallLogSink();
  InstallSignalHandlers();
  engine::Application::SetHeadless(o.headless);

  // Headless runs are reproducible by default; a window gets a fresh seed.
  const uint64_t seed = o.seedGiven ? o.seed : (o.headless ? kDefaultHeadlessSeed : std::random_device{}());
  engine::Debug::Log("[App] seed " + std::to_string(seed));

  engine::EngineConfig config;
  config.realTime = !o.headless;
  config.fixedDeltaTime = o.dt;
  engine::Engine engine(config);
  engine::Random::InitState(seed);

  std::unique_ptr<engine::IRenderBackend> backend =
      engine::CreateRenderBackend(o.headless, !o.screenshot.empty());
  if (!backend) {
    const char* display = std::getenv("DISPLAY");
    std::cerr << "mythbattle: cannot open a window"
              << (display && *display ? std::string(" on DISPLAY=") + display : std::string(" (DISPLAY is not set)"))
              << "; check the display or run with --headless\n";
    if (answerFd >= 0) ::close(answerFd);
    return kStartupFailed;
  }
  engine.SetRenderCallback([&backend] { backend->Render(); });
  engine::Audio::Init(!o.headless);

  // The game cannot start without valid settings for its edition (the reason is logged).
  const std::optional<GameSettings> settings = GameSettings::Load();
  if (!settings) {
    engine::Audio::Shutdown();
    if (answerFd >= 0) ::close(answerFd);
    return kStartupFailed;
  }
  // No vendor store exists here: the local one sells only when a run asks for it.
  PurchaseFulfilment::SetStoreKey(settings->storeSigningKey);
  if (o.store == "local") {
    auto store = std::make_shared<platform::LocalStore>();
    std::string error;
    if (!store->LoadProductsFile(engine::Paths::ResourcesRoot() / "LocalStore.json", &error))
      engine::Debug::LogError("[Store] LocalStore.json refused: " + error);
    store->SetSigningKey(settings->storeSigningKey);
    store->SetPendingFile(engine::Paths::DataDir() / "store_pending.json");
    if (o.storeOutcome == "fail") store->SetDefaultResult({platform::LocalPurchaseResult::Kind::Failure, "payment declined"});
    if (o.storeOutcome == "cancel") store->SetDefaultResult({platform::LocalPurchaseResult::Kind::Cancel, ""});
    GameIAP::Instance().SetBackend(store);
    GameIAP::Instance().SetNetworkCheck([] { return true; });  // it needs no connection
  }
  // Saved games stay on this machine until an online service exists; started before the first scene so
  // the first save of the run already goes through the cloud-copy gate.
  GameServicesWrapper::Instance().Start(std::make_shared<platform::LocalSavedGames>(), settings->gameProviderType);
  // A copy restored at the start of a --battle run (say, over a backup loaded for an unreadable save)
  // must not send the run to the menu: the battle is loaded again with the restored record.
  if (battle)
    GameServicesWrapper::Instance().SetAfterRestore([](bool automatic) {
      GameServicesWrapper::DefaultAfterRestore(automatic, std::string(SceneNameConstants::Battle));
    });
  // Sign-in, leaderboards and achievements of the player named in the data folder's gameservices.json.
  GameServicesWrapper::Instance().SetGameServices(std::make_shared<platform::LocalGameServices>());
  GameServicesWrapper::Instance().SignIn();
  // The social login of the account named in the data folder's sociallogin.json; its outcome is only logged.
  auto social = std::make_shared<SocialLoginManager>(std::make_shared<platform::LocalSocialLogin>());
  SocialLoginManager::Install(social);
  social->Awake();
  // No advert network exists here: the local one stays empty unless a run asks for scripted adverts.
  AdsManager::Instance().SetSdk(std::make_shared<platform::LocalAds>(
      platform::ParseLocalAdsMode(o.ads).value_or(platform::LocalAdsMode::Off)));
  // Stage boards go to the game server's local responder, which answers them empty.
  StageRankingService::Install(std::make_shared<StageRankingService>());

  engine::SceneManager::LoadSceneNow(sceneName);

  // A headless run with nothing else to do shows the demo for a fixed length.
  int64_t frameLimit = o.frames;
  if (o.headless && !driveIn && !runner && o.frames == 0 && o.seconds == 0) frameLimit = kDemoFrames;

  int64_t framesRun = 0;
  auto nextFrameAt = std::chrono::steady_clock::now();
  auto step = [&] {
    if (!backend->PumpEvents()) engine::Application::Quit();
    engine.Frame();
    ++framesRun;
    if (runner) runner->AfterFrame();
    if (g_signalled) engine::Application::Quit();
    if (frameLimit > 0 && framesRun >= frameLimit) engine::Application::Quit();
    if (o.seconds > 0 && engine::Time::unscaledTime() >= o.seconds - 1e-9) engine::Application::Quit();
    // The window loop honours a frame-rate cap; headless runs never wait.
    const int fps = engine::Screen::targetFrameRate();
    if (!o.headless && fps > 0) {
      nextFrameAt += std::chrono::nanoseconds(1'000'000'000LL / fps);
      auto now = std::chrono::steady_clock::now();
      if (nextFrameAt > now) {
        std::this_thread::sleep_for(nextFrameAt - now);
      } else {
        nextFrameAt = now;
      }
    }
  };

  if (driveIn) {
    FdStreamBuf answerBuf(answerFd);
    std::ostream answers(&answerBuf);
    engine::AutomationDriver::Hooks hooks;
    hooks.step = step;
    // One command may not wait past the run's own length.
    if (o.seconds > 0) {
      hooks.maxWaitSeconds = o.seconds;
      hooks.maxWaitFrames = static_cast<int64_t>(std::ceil(o.seconds / o.dt));
    } else if (o.frames > 0) {
      hooks.maxWaitFrames = o.frames;
      hooks.maxWaitSeconds = static_cast<double>(o.frames) * o.dt;
    }
    hooks.screenshot = [&backend, headless = o.headless](const std::string& file) {
      // Plain headless runs draw nothing; the first screenshot switches to offscreen drawing.
      if (headless && !dynamic_cast<engine::SdlRenderBackend*>(backend.get())) {
        backend = engine::CreateRenderBackend(true, true);
        backend->Render();
      }
      return backend->Screenshot(file);
    };
    engine::AutomationDriver driver(*driveIn, answers, hooks);
    driver.Run();
  } else {
    while (!engine::Application::isQuitting()) step();
  }

  if (runner) runner->LoopEnded();
  engine::Application::RunQuitHook();

  int result = 0;
  if (runner && !runner->BattleStarted()) {
    std::cerr << "mythbattle: the battle " << o.battle << " did not start\n";
    result = 1;
  }
  if (runner && !runner->TraceWritten()) {
    std::cerr << "mythbattle: could not write the trace '" << o.trace << "'\n";
    result = 1;
  }
  if (!o.screenshot.empty() && !backend->Screenshot(o.screenshot)) {
    std::cerr << "mythbattle: could not write the screenshot '" << o.screenshot << "'\n";
    result = 1;
  }
  if (o.headless) {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    char line[256];
    std::snprintf(line, sizeof line, "[App] headless run: %lld frames, %.3f s game time, scene %s",
                  static_cast<long long>(framesRun), engine::Time::time(), active ? active->name().c_str() : "none");
    ConsoleSummary(line, false);
  }
  GameServicesWrapper::Instance().Stop();
  GameServicesWrapper::Instance().SetGameServices(nullptr);
  engine::Audio::Shutdown();
  if (answerFd >= 0) ::close(answerFd);
  // The battle's summary is the run's last line; stdout belongs to the driver's answers when driven.
  if (runner) {
    ConsoleSummary(runner->Summary(), !driveIn);
    runner.reset();
  }
  return result;
}
