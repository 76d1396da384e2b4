#include "app/DesktopRun.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "app/DesktopHost.h"
#include "board/CellAccess.h"
#include "board/GameScene.h"
#include "board/LevelAssets.h"
#include "board/LevelSyntax.h"
#include "platform/BoundedFile.h"
#include "platform/Engine.h"
#include "platform/ResidentMemory.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/SdlImage.h"
#include "profile/Purchases.h"
#include "screens/AppDelegate.h"
#include "screens/LoadingScene.h"
#include "screens/ScreenName.h"

#ifndef PT_DEFAULT_ASSETS
#define PT_DEFAULT_ASSETS "assets"
#endif

namespace {

constexpr float kStep = 1.0f / 60.0f;
// A longer gap (a stall, a debugger) is taken as one long frame, not a leap.
constexpr float kMaxStep = 0.25f;

bool isDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A recording writes a line a frame: an hour is some 5 MB. 64 MiB is far
// past any real script and still fits in memory.
constexpr std::size_t kScriptMaxBytes = std::size_t{64} << 20;

}  // namespace

DesktopRun::DesktopRun() = default;
DesktopRun::~DesktopRun() {
    shutDown();
}

int DesktopRun::run(const CommandLine& cl) {
    int rc = start(cl);
    if (rc != 0) return rc;
    while (frame()) {
    }
    return finish();
}

int DesktopRun::start(const CommandLine& cl, bool selfPaced) {
    fixedStep_ = cl.fixedStep;
    selfPaced_ = selfPaced;
    int rc = prepare(cl);
    lastTicks_ = SDL_GetPerformanceCounter();
    return rc;
}

int DesktopRun::finish() {
    if (app_ && app_->getLaunchFailed()) {
        eng::log("the game could not start");
        shutDown();
        return 1;
    }
    if (stats_) std::printf("%s\n", stats_->summary().c_str());
    // Pictures and frames apart: a missing one means something was drawn wrong.
    int pictures = 0;
    for (const std::string& name : eng::missingAssets())
        if (name.rfind("sound/", 0) != 0) ++pictures;
    std::printf("missing assets: %d\nmissing pictures: %d\nscreen: %s\n", eng::missingAssetCount(), pictures,
                describeScreen().c_str());
    std::fflush(stdout);
    const bool scriptFailed = player_ && !player_->getError().empty();
    if (scriptFailed) eng::log("script %s %s", scriptPath_.c_str(), player_->getError().c_str());
    if (recorder_) recorder_->quit();
    // An output lost to a full disk is a failed run, not a silent success.
    bool outputFailed = shotFailed_;
    if (recorder_ && !recorder_->close()) outputFailed = true;
    if (stats_ && !stats_->close()) outputFailed = true;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        eng::log("cannot write the summary to standard output");
        outputFailed = true;
    }
    shutDown();
    return scriptFailed ? 2 : outputFailed ? 1 : 0;
}

int DesktopRun::prepare(const CommandLine& cl) {
    std::string assets = cl.assets.empty() ? PT_DEFAULT_ASSETS : cl.assets;
    if (!isDirectory(assets)) {
        eng::log("no package folder at %s", assets.c_str());
        return 2;
    }
    std::string dataDir = cl.dataDir.empty() ? defaultDataDir() : cl.dataDir;
    if (!makeDirectories(dataDir)) {
        eng::log("cannot create the data directory %s", dataDir.c_str());
        return 2;
    }
#ifndef __EMSCRIPTEN__
    if (dataDirLock_.take(dataDir) == DataDirLock::Result::InUse) {
        eng::log("another copy of the game is running on the data directory %s; this one ends",
                 dataDir.c_str());
        return kExitDataDirInUse;
    }
#endif
    if (!cl.script.empty()) {
        std::string text, error;
        std::vector<ScriptCommand> commands;
        if (!eng::readBoundedFile(cl.script, kScriptMaxBytes, text, error)) {
            eng::log("cannot read the script %s: %s", cl.script.c_str(), error.c_str());
            return 2;
        }
        if (!parseScript(text, commands, error)) {
            eng::log("script %s %s", cl.script.c_str(), error.c_str());
            return 2;
        }
        player_ = std::make_unique<ScriptPlayer>(std::move(commands));
        scriptPath_ = cl.script;
    }

    // Time base. A seeded, fixed-step, scripted-with-header or recorded run
    // fixes the clock so that game time moves only with the frames: that is
    // what makes a recording replay exactly.
    eng::Clock* clock = eng::Clock::getInstance();
    double start = clock->now();
    long seed = long(start);
    bool fixClock = cl.hasSeed || cl.fixedStep || !cl.record.empty();
    if (cl.hasSeed) {
        seed = cl.seed;
        start = double(cl.seed);
    } else if (player_ && (player_->hasSeed() || player_->hasClock())) {
        if (player_->hasSeed()) seed = player_->getSeed();
        start = player_->hasClock() ? player_->getClock() : double(seed);
        fixClock = true;
    }
    if (fixClock) clock->setFixed(start);
    eng::srand48(seed);

    // The command line's level wins over the script's.
    int level = cl.level > 0 ? cl.level : player_ ? player_->getLevel() : 0;
    // Without its file the level would open as an empty screen: refuse it here.
    if (level > 0 && !isFile(assets + "/xml/" + levelFileName(level))) {
        eng::log("level %d is not in the package (no xml/%s in %s)", level, levelFileName(level).c_str(),
                 assets.c_str());
        return 2;
    }

    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setPackageRoot(assets);
    files->setWritablePath(dataDir);
    // The first screens' pictures decode on workers while the window and the
    // GL context open, which takes the main thread tens of milliseconds; a
    // start into a level decodes that level's pictures too.
    eng::installSdlImageDecoder();
    // A start into a level never shows the loading screen.
    std::vector<std::string> pictures = LoadingScene::startPictures(level == 0);
    if (level > 0)
        for (std::string& p : levelPictures()) pictures.push_back(std::move(p));
    eng::TextureCache::getInstance()->prefetch(pictures);
    // So do the sound effects, which the device must be open for.
    // Runs without a display make no sound either; the mixer still decodes.
    if (cl.offscreen) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    eng::installSdlAudio(level > 0 ? levelEffects() : LoadingScene::startEffects());

    eng::SdlWindow::Options wo;
    wo.offscreen = cl.offscreen;
    window_ = eng::SdlWindow::open(wo);
    if (!window_) return 3;  // SdlWindow::open said why
    renderer_.reset(eng::GlRenderer::create());
    if (!renderer_) {
        eng::log("the OpenGL ES 2 renderer cannot start");
        return 3;
    }
    // The driver's shader variants are built on a worker while the first
    // screens show; the frames' own warm-up waits for it (ShaderPrimer.h).
    primer_ = eng::ShaderPrimer::start(*window_);
    renderer_->setWarmUpHeld(primer_ != nullptr);

    auto host = std::make_unique<DesktopHost>(dataDir, cl.store);
    host_ = host.get();
    eng::setHostBridge(std::move(host));

    eng::Director* director = eng::Director::getInstance();
    director->setFrameSize(float(wo.width), float(wo.height));
    director->setRenderer(renderer_.get());
    pump_ = std::make_unique<eng::SdlEventPump>(director->getWinSize());

    if (!cl.stats.empty()) {
        stats_.reset(FrameStats::open(cl.stats));
        if (!stats_) return 2;  // FrameStats::open said why
    }
    if (!cl.record.empty()) {
        recorder_ = Recorder::open(cl.record, seed, start, level);
        if (!recorder_) return 2;  // Recorder::open said why
    }

    eng::log("start: Plum Twist, data directory %s", dataDir.c_str());
    app_ = std::make_unique<AppDelegate>();
    app_->setStartLevel(level);
    if (!app_->applicationDidFinishLaunching()) {
        eng::log("the game could not start");
        return 1;
    }
    return 0;
}

bool DesktopRun::frame() {
    eng::Director* director = eng::Director::getInstance();
    if (quit_ || director->isEnded()) return false;
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    Uint64 frameStart = SDL_GetPerformanceCounter();
    float live = kStep;
    // The first frame has no frame before it to measure from.
    if (!fixedStep_ && director->getTotalFrames() > 0) {
        live = float(double(frameStart - lastTicks_) / double(ticksPerSecond));
        if (live > kMaxStep) live = kMaxStep;
        if (live <= 0) live = kStep;
    }
    lastTicks_ = frameStart;

    host_->settle();
    pump_->pump(*window_, *this, !player_);
    if (quit_) return false;
    float dt = live;
    if (player_ && player_->next(*this, live, dt) == ScriptPlayer::Step::Quit) return false;
    if (!director->isAnimating()) {
        // In the background: no frames, little CPU.
        if (!fixedStep_ && selfPaced_) SDL_Delay(50);
        return true;
    }
    if (primer_ && primer_->isDone()) {
        primer_.reset();
        renderer_->setWarmUpHeld(false);
    }
    FrameSample sample = drawFrame(dt, true);
    if (recorder_) recorder_->frame(dt);
    const Uint64 swapStart = SDL_GetPerformanceCounter();
    window_->swap();
    const Uint64 swapEnd = SDL_GetPerformanceCounter();
    // Main-thread work: counted with the draw.
    sample.drawMs += releaseWhenDue(sample.updateMs + sample.drawMs + sample.submitMs);
    if (stats_) {
        sample.swapMs = 1000.0 * double(swapEnd - swapStart) / double(ticksPerSecond);
        stats_->frame(sample);
    }

    // Paced even with vsync: a fast display or a driver that ignores the
    // swap interval must not run the game past 60 frames a second.
    if (!fixedStep_ && selfPaced_) {
        double spent = double(SDL_GetPerformanceCounter() - frameStart) / double(ticksPerSecond);
        double rest = director->getAnimationInterval() - spent;
        if (rest > 0.001) SDL_Delay(Uint32(rest * 1000));
    }
    return true;
}

double DesktopRun::releaseWhenDue(double mainMs) {
    // Due when resident memory has grown by some MB since the last release
    // (a shader compile pages in the driver's compiler) and a moment after
    // each screen change, when its pictures are up and its start's
    // allocations are freed. The compiler's code goes first and the heap's
    // trim on a later frame: each takes up to about a millisecond, so only a
    // frame with time to spare does one (the first frame has no budget).
    constexpr long kGrowthKb = 8 * 1024;
    constexpr int kSettleFrames = 30;
    constexpr double kSpareMs = 2.0;
    eng::Director* director = eng::Director::getInstance();
    if (director->getRunningScene() != settledScene_) {
        settledScene_ = director->getRunningScene();
        releaseIn_ = kSettleFrames;
    }
    if (releaseIn_ > 1) --releaseIn_;
    const bool due = releaseIn_ == 1 || eng::residentKb() >= releasedAtKb_ + kGrowthKb;
    if (!due && !trimDue_) return 0;
    if (mainMs > kSpareMs && director->getTotalFrames() > 1) return 0;
    const Uint64 begun = SDL_GetPerformanceCounter();
    if (due) {
        eng::releaseCompilerCode();
        releaseIn_ = 0;
        trimDue_ = true;
    } else {
        eng::trimHeap();
        trimDue_ = false;
    }
    releasedAtKb_ = eng::residentKb();
    return 1000.0 * double(SDL_GetPerformanceCounter() - begun) / double(SDL_GetPerformanceFrequency());
}

FrameSample DesktopRun::drawFrame(float dt, bool tick) {
    const Uint64 begun = SDL_GetPerformanceCounter();
    eng::Director* director = eng::Director::getInstance();
    eng::Letterbox box(director->getWinSize(), window_->getDrawableSize());
    renderer_->beginFrame(box.toViewport(), director->getWinSize());
    if (tick)
        director->mainLoop(dt);
    else
        director->drawScene();
    renderer_->endFrame();
    const double totalMs =
        1000.0 * double(SDL_GetPerformanceCounter() - begun) / double(SDL_GetPerformanceFrequency());
    const eng::RenderStats& r = renderer_->getLastFrameStats();
    FrameSample s;
    s.updateMs = tick ? 1000.0 * director->getLastUpdateSeconds() : 0;
    s.submitMs = 1000.0 * r.submitSeconds;
    s.drawMs = std::max(0.0, totalMs - s.updateMs - s.submitMs);
    s.drawCalls = r.drawCalls;
    s.quads = r.quads;
    return s;
}

void DesktopRun::onTouch(eng::EventDispatcher::TouchPhase phase, int id, const eng::Vec2& p) {
    if (recorder_) recorder_->touch(phase, id, p);
    eng::Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, id, p);
}

void DesktopRun::onKey(eng::KeyCode code, bool pressed) {
    if (recorder_) recorder_->key(pressed);
    eng::Director::getInstance()->getEventDispatcher()->dispatchKey(code, pressed);
}

void DesktopRun::onBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    if (recorder_) recorder_->background();
    app_->applicationDidEnterBackground();
}

void DesktopRun::onForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (recorder_) recorder_->foreground();
    app_->applicationWillEnterForeground();
}

void DesktopRun::scriptBuy(int pack) {
    dealCoinPurchase(pack);
}

bool DesktopRun::scriptCellCentre(int row, int col, eng::Vec2& at, std::string& why) {
    GameScene* level = nullptr;
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) {
        for (eng::Node* n : scene->getChildren()) {
            if ((level = dynamic_cast<GameScene*>(n))) break;
        }
    }
    if (!level || !level->getBoardReady() || !level->boardBatch) {
        why = "no level board is on the screen for the cell (" + std::to_string(row) + ", " +
              std::to_string(col) + ")";
        return false;
    }
    if (row >= level->maxRow || col >= level->maxCol) {
        why = "the cell (" + std::to_string(row) + ", " + std::to_string(col) + ") is not on the " +
              std::to_string(level->maxRow) + "x" + std::to_string(level->maxCol) + " board";
        return false;
    }
    at = level->boardBatch->convertToWorldSpace(cells::cellCentre(level, row, col)) -
         eng::Director::getInstance()->getVisibleOrigin();
    return true;
}

void DesktopRun::scriptShot(const std::string& file) {
    if (recorder_) recorder_->shot(file);
    // The last frame was already swapped away; drawing the scene again
    // changes no state and gives the same picture.
    drawFrame(0, false);
    const eng::PixelRect& v = renderer_->getViewport();
    if (!eng::savePng(file, v.w, v.h, eng::readFramebuffer(v))) shotFailed_ = true;
}

void DesktopRun::shutDown() {
    if (!window_) {
        // A start that failed before the window: the decode workers still end here.
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::SimpleAudioEngine::getInstance()->setBackend(std::make_unique<eng::SilentAudioBackend>());
        return;
    }
    // Scenes, textures and sounds go while the GL context and the mixer live.
    eng::Director::destroyInstance();
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    eng::TextureCache::getInstance()->removeAllTextures();
    eng::SimpleAudioEngine::getInstance()->setBackend(std::make_unique<eng::SilentAudioBackend>());
    eng::setHostBridge(nullptr);
    host_ = nullptr;
    primer_.reset();
    renderer_.reset();
    app_.reset();
    pump_.reset();
    window_.reset();
    SDL_Quit();
}
