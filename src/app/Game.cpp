#include "app/Game.h"

#include "app/GameWindow.h"
#include "app/InputCallbacks.h"
#include "audio/ListenerPose.h"
#include "effects/Hud.h"
#include "effects/ParticleRenderer.h"
#include "game/Controls.h"
#include "game/EndScreenLines.h"
#include "game/PhysicsWorld.h"
#include "game/Settings.h"
#include "game/WorldAdvance.h"
#include "records/PlayerName.h"
#include "render/FramePixels.h"
#include "render/SceneLighting.h"
#include "scene/ContactReportCallback.h"
#include "scene/DrawOrder.h"
#include "scene/Transforms.h"
#include "util/Console.h"
#include "util/Locale.h"
#include "util/SecondsText.h"
#include "util/Translation.h"
#include "util/UserSettingsPath.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace qel {

namespace {

// The billboard turns about its vertical axis by 15 degrees a second.
constexpr float kBillboardTurnRate = 0.2617994f;
constexpr glm::vec3 kEndScreenCameraPosition{0.0f, 0.0f, 60.0f};
constexpr glm::vec3 kEndScreenPosition{0.0f, 0.0f, -10.0f};
// How much of the ghost's colour covers what lies behind it.
constexpr float kGhostOpacity = 0.4f;

}  // namespace

void runGame(GLFWwindow* window, const Settings& settings, PhysicsWorld& physics,
             ContactReportCallback& contactReport, const RecordsFolder& records)
{
    // The game's only seeding of rand(), with the time in seconds: every burst of sparks draws
    // its start values from this sequence, so two bursts differ, and so does every run (the
    // billboard ball's two colours, drawn while the level is built, come first).
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    Game game(window, settings, physics, contactReport, records);
    game.play();
}

double windowSystemTime()
{
    return glfwGetTime();
}

Game::Game(GLFWwindow* window, const Settings& settings, PhysicsWorld& physics, ContactReportCallback& contactReport,
           RecordsFolder records, Timer timer)
    : window(window),
      timer(std::move(timer)),
      physics(physics),
      contactReport(contactReport),
      level(settings, physics, contactReport),
      timing(this->timer()),
      pointer(window),
      screenMode(window, settings),
      records(std::move(records),
              settings.playerName.empty() ? defaultPlayerName() : cleanPlayerName(settings.playerName),
              // The records' report wakes the end screen's wait, which then draws it.
              [] { glfwPostEmptyEvent(); }),
      sounds(settings.soundVolume),
      pacer(playFramePacing(settings)),
      swapIntervalInPlay(playSwapInterval(settings)),
      menus(settings, userSettingsPath(),
            MenuTargets{window, screenMode, sounds, this->records, level, swapIntervalInPlay, pacer})
{
    controls().menus = &menus.screens();
    level.showEndScreensIn(shownLanguage());
    controls().camera = level.camera;
    controls().ship = level.ship;
    controls().takeSettings(settings);
    // The frame is drawn at the framebuffer's size, which on a high-density screen is not the
    // window's size the settings give.
    glfwGetFramebufferSize(window, &framebufferSize.x, &framebufferSize.y);
    controls().window.framebufferSize = framebufferSize;
    applyWindowRequests();
    // The first frame reads no motion, wherever the pointer happened to be.
    pointer.capture();
    attachRun();
}

Game::~Game()
{
    controls().menus = nullptr;
    contactReport.attach(nullptr);
    controls().run = nullptr;
    controls().camera.reset();
    controls().ship.reset();
}

void Game::play()
{
    timing = FrameTiming(timer());
    sounds.start();
    // The window system's first events tell whether the window has the focus to begin with.
    glfwPollEvents();
    takeStartingFocus(window);
    for (;;) {
        const Ending ending = playRun();
        if (ending == Ending::Closed) {
            return;
        }
        if (!showEndScreen(finishRun(ending))) {
            return;
        }
        startNewRun();
    }
}

Ending Game::playRun()
{
    while (!glfwWindowShouldClose(window)) {
        if (controls().newRunRequested) {
            startNewRun();
        }
        if (run.isOver()) {
            break;
        }
        if (controls().isPaused()) {
            sitOutPause();
            continue;
        }
        runFrame();
    }
    return run.ending();
}

RunOutcome Game::finishRun(Ending ending)
{
    printConsoleLine("Run time: " + secondsText(run.clock.milliseconds()) + " s");
    const bool won = ending == Ending::Won;
    if (won) {
        // The ghost stays where the ship ended.
        run.path.finish(run.clock.seconds(), level.ship->getPosition(), level.ship->getOrientation());
    }
    return records.keep(won, run.clock.seconds(), run.livesLeft(), run.path);
}

void Game::startNewRun()
{
    level.startNewRun(*physics.scene());
    run = Run();
    attachRun();
    // This run answers the request for one, whoever made it (R, Enter on an end screen, the pad).
    controls().newRunRequested = false;
    sounds.stop();
    sounds.start();
    timing = FrameTiming(timer());
    // Wherever the pointer went meanwhile, the first frame of the run reads no motion.
    pointer.capture();
    printConsoleLine("New run");
}

void Game::attachRun()
{
    contactReport.attach(&run.tally);
    controls().run = &run.play;
}

void Game::endRun()
{
    run.clock.stop();
    // Whatever the physics reports from here on (the ship pressing on into a meteor, leaving
    // the goal) changes neither this run's outcome nor the next run.
    contactReport.attach(nullptr);
}

void Game::runFrame()
{
    hasPlayed = true;
    applyWindowRequests();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    readMouse();
    pollMovementKeys(window);
    pollGamepad(timing.deltaTime);
    timing.updateStatistics();
    run.clock.advance(timing.deltaTime);
    advanceWorld(level, physics, timing, controls().input);
    run.path.record(run.clock.seconds(), level.ship->getPosition(), level.ship->getOrientation());
    updateSound();
    level.videoTexture->updateVideoFrame();
    drawScene(timing.deltaTime);
    // The run's time stands from the frame in which the ship entered the goal or lost its last
    // life.
    if (run.isOver()) {
        endRun();
    }
    drawHud();
    timing.endFrame(timer());
    glfwPollEvents();
    present();
    pacer.pace(timer());
}

void Game::drawScene(float dt)
{
    setLighting(*level.textureShader);
    setLighting(*level.normalTextureShader);
    // Every surface up to the sky is opaque (alpha 1): blending would only reproduce it.
    glDisable(GL_BLEND);
    drawBillboard(dt);
    drawNodes();
    glEnable(GL_BLEND);
    // After the solid scene the sky is shaded only where nothing covers it; the picture is the
    // one drawing it first gives (SkyBox::draw).
    level.skyBox->draw(level.camera->getSkyViewProjectionMatrix());
    drawGhost();
    drawExplosions(dt);
}

void Game::sitOutPause()
{
    const SwapsWithoutWaiting fewFrames(swapIntervalInPlay);
    sounds.setPaused(true);
    pointer.release();
    Controls& c = controls();
    // The menu shows: a pause that began with the focus lost is the player's from here on, so
    // that the click that brings the focus back (and may pick a row) does not resume play.
    if (hasPlayed && run.play.pausedByPlayer == false && (!c.windowFocused || c.windowIconified)) {
        run.play.pausedByPlayer = true;
    }
    menus.open(framebufferSize);
    drawPausedFrame();
    // Nothing moves: the loop sleeps until the window system has something to say (or it is
    // time to read the gamepad), and draws again only when the picture was lost (an expose)
    // or a key, a button or the pointer changed it.
    while (c.isPaused() && !c.newRunRequested && !glfwWindowShouldClose(window)) {
        waitForEvents(kWaitForever);
        applyWindowRequests();
        const bool pointed = menus.followPointer(framebufferSize);
        if (std::exchange(c.redrawDue, false) || pointed) {
            drawPausedFrame();
        }
    }
    menus.close();
    sounds.setPaused(false);
    timing.restart(timer());
    // Wherever the pointer went meanwhile, the first frame back reads no motion.
    pointer.capture();
}

void Game::drawPausedFrame()
{
    controls().redrawDue = false;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawScene(0.0f);
    // The screens below the pause menu cover the window: the HUD would only show through them.
    if (menus.screens().screen() == MenuScreen::Pause) {
        drawHud();
    }
    menus.draw(framebufferSize);
    present();
}

void Game::readMouse()
{
    // Coming into the window, the pointer's reported position jumps to where it entered:
    // no motion of the hand, so that frame reads none.
    if (std::exchange(controls().pointerEntered, false)) {
        pointer.rebase();
    }
    controls().setMouseMotion(pointer.take());
}

void Game::updateSound()
{
    // The hum swells while W (or the pull) or the stick pushes the ship forward; the debug
    // camera leaves the ship standing, whatever is held.
    const InputState& input = controls().input;
    const bool pushed = (input.forward || input.stickForward > 0.0f) && !input.debugCam;
    sounds.update(ListenerPose::of(*level.camera), level.ship->getWorldPosition(), pushed,
                  controls().switches.soundEnabled, timing.deltaTime);
}

void Game::setLighting(Shader& shader)
{
    setSceneUniforms(shader, *level.camera, level.directionalLight, level.pointLight,
                     controls().switches.normalMappingEnabled);
}

void Game::drawBillboard(float dt)
{
    run.billboardTurn += dt * kBillboardTurnRate;
    level.billboard.setModelMatrix(rotation(run.billboardTurn, {0.0f, 1.0f, 0.0f}));
    level.billboard.draw(glm::mat4(1.0f));
}

void Game::drawNodes()
{
    const bool culling = controls().switches.frustumCullingEnabled;
    const glm::mat4 viewProjection = level.camera->getViewProjectionMatrix();
    if (culling) {
        level.frustum->update(viewProjection);
    }
    objectsDrawn = 0;
    const auto isMeteor = [](const SceneNode& node) { return dynamic_cast<const MeteorNode*>(&node) != nullptr; };
    const auto isTube = [this](const SceneNode& node) { return &node == level.tunnel.get(); };
    for (SceneNode* node : drawOrder(level.sceneNodes, level.camera->getWorldPosition(), isMeteor, isTube)) {
        if (culling && !level.frustum->sphereInFrustum(node->getWorldPosition(), node->getRadius())) {
            continue;
        }
        // Hits are taken at the first node drawn (normally the camera), after this frame's
        // physics step and updates and before anything of the scene is drawn.
        processNewHits();
        // The node first: its own depth then rejects the outline's back faces it covers.
        node->draw();
        node->drawOutline(viewProjection);
        ++objectsDrawn;
    }
}

void Game::processNewHits()
{
    const std::vector<std::string> hits = run.tally.takeNewHits();
    // The run's hits before these: each new one takes the next life, and those past the last
    // life (the ship wedged between two meteors may touch them by turns within one move) take
    // none, so they neither burst nor print.
    const int earlierHits = run.tally.getHitCount() - static_cast<int>(hits.size());
    const int hitsWithALife = std::max(0, std::min(static_cast<int>(hits.size()), kStartLives - earlierHits));
    for (int taken = 0; taken < hitsWithALife; ++taken) {
        const std::string& hit = hits[static_cast<std::size_t>(taken)];
        auto meteor = level.meteorsByName.find(hit);
        if (meteor != level.meteorsByName.end()) {
            run.hitMeteors.push_back(meteor->second);
            run.explosions.push_back(
                std::make_unique<ParticleRenderer>(level.particleComputeProgram, level.particleDrawProgram));
            meteor->second->setDestroyed();
            sounds.playExplosion(meteor->second->getWorldPosition());
        }
        // The line and the blank line after it, whole: a screenshot's line may come meanwhile.
        printConsoleLine("Spaceship collided with: " + hit + "\n");
    }
}

void Game::drawExplosions(float dt)
{
    const glm::mat4 viewProjection = level.camera->getViewProjectionMatrix();
    std::vector<std::shared_ptr<MeteorNode>>& meteors = run.hitMeteors;
    std::vector<std::unique_ptr<ParticleRenderer>>& bursts = run.explosions;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < meteors.size(); ++i) {
        // A spent burst has no sparks left to draw: it goes, with its meteor's entry.
        if (bursts[i]->isSpent()) {
            continue;
        }
        meteors[i]->drawParticles(*bursts[i], dt, viewProjection);
        if (kept != i) {
            meteors[kept] = std::move(meteors[i]);
            bursts[kept] = std::move(bursts[i]);
        }
        ++kept;
    }
    meteors.resize(kept);
    bursts.resize(kept);
}

void Game::drawGhost()
{
    const std::optional<GhostTrack>& ghost = records.ghost();
    if (!ghost || !controls().switches.ghostEnabled) {
        return;
    }
    const GhostPose pose = ghost->poseAt(run.clock.seconds());
    if (controls().switches.frustumCullingEnabled &&
        !level.frustum->sphereInFrustum(pose.position, level.ship->getRadius())) {
        return;
    }
    // Over the finished scene, behind whatever stands before it, and not hiding what lies
    // behind it: tested against the depths, writing none, blended at a fixed share.
    glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
    glBlendColor(0.0f, 0.0f, 0.0f, kGhostOpacity);
    glDepthMask(GL_FALSE);
    level.ship->drawMeshAt(pose.position, pose.orientation);
    glDepthMask(GL_TRUE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void Game::drawHud()
{
    const Switches& switches = controls().switches;
    if (switches.frameTimeEnabled) {
        level.textRenderer.drawStatistics(timing.shownFps, timing.shownFrameTime, objectsDrawn);
    }
    if (switches.hudEnabled) {
        level.textRenderer.drawLivesAndClock(run.livesLeft(), secondsText(run.clock.milliseconds()));
        level.textRenderer.drawMessage(tr(kTaskMessage));
    }
}

bool Game::showEndScreen(RunOutcome outcome)
{
    const SwapsWithoutWaiting fewFrames(swapIntervalInPlay);
    controls().onEndScreen = true;
    CameraNode& camera = *level.camera;
    camera.setParent(nullptr);
    camera.setPosition(kEndScreenCameraPosition);
    camera.setYaw(90.0f);
    camera.setPitch(0.0f);
    // The end picture is square: in any window its whole width and height show.
    camera.setFraming(CameraNode::Framing::ShorterSide);
    pointer.release();
    drawEndScreen(outcome);
    sounds.playEndCue(outcome.won);
    // The screen stays its time unless a key asks for a new run or the window is asked to
    // close; meanwhile it answers the window system and draws again whenever its picture was
    // lost.
    const double until = timer() + kEndScreenSeconds;
    bool newRun = false;
    while (!glfwWindowShouldClose(window) && !newRun) {
        const double left = until - timer();
        if (left <= 0.0) {
            break;
        }
        waitForEvents(left);
        newRun = controls().newRunRequested;
        applyWindowRequests();
        // The place and the best time fill in when the records answer.
        const bool answered = records.takeReports(outcome);
        if (std::exchange(controls().redrawDue, false) || answered) {
            drawEndScreen(outcome);
        }
    }
    controls().onEndScreen = false;
    return newRun && !glfwWindowShouldClose(window);
}

void Game::drawEndScreen(const RunOutcome& outcome)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    setLighting(*level.textureShader);
    Geometry& screen = outcome.won ? level.winScreen : level.gameOverScreen;
    screen.setTransformMatrix(translation(kEndScreenPosition));
    screen.draw(glm::mat4(1.0f));
    const std::vector<EndScreenLine> lines = endScreenLines(outcome);
    const EndScreenLayout layout =
        endScreenLayout(framebufferSize, lines.size(), outcome.won ? kWinPictureRoom : kGameOverPictureRoom);
    level.band.draw(framebufferSize, layout.band, layout.bandColour);
    level.textRenderer.drawEndScreenLines(lines, layout);
    present();
}

void Game::applyWindowRequests()
{
    WindowRequests& requests = controls().window;
    if (std::exchange(requests.switchScreenMode, false)) {
        screenMode.toggle();
    }
    if (const std::optional<glm::ivec2> size = std::exchange(requests.framebufferSize, std::nullopt)) {
        // An iconified window reports a framebuffer of no size: nothing is drawn then.
        if (size->x > 0 && size->y > 0) {
            framebufferSize = *size;
            glViewport(0, 0, framebufferSize.x, framebufferSize.y);
            level.camera->setAspect(static_cast<float>(framebufferSize.x) / static_cast<float>(framebufferSize.y));
            level.textRenderer.resize(framebufferSize.x, framebufferSize.y);
        }
    }
}

void Game::present()
{
    if (std::exchange(controls().window.screenshot, false)) {
        screenshots.save(readFramePixels(framebufferSize.x, framebufferSize.y), framebufferSize.x, framebufferSize.y);
    }
    glfwSwapBuffers(window);
}

}  // namespace qel
