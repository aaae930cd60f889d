/*
 * Chains two routines: StartMovie plays the video and picks the next scene, then StartLoading
 * hands the name to LoadNext.
 */
#include "shell/PlayMovie.h"

#include "fighters/GameKeys.h"
#include "platform/FullScreenVideo.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/World.h"

void PlayMovie::Start() { StartRoutine("StartMovie", StartMovie()); }

eng::Routine PlayMovie::StartMovie() {
  co_await eng::Wait::Seconds(0.05f);
  // When Play returns false there is nothing to wait for, and the next scene is loaded at once.
  if (eng::FullScreenVideo::Play("Intro.mp4", eng::Color(0, 0, 0, 1), eng::VideoControlMode::CancelOnInput))
    co_await eng::Wait::Until([] { return !eng::FullScreenVideo::Playing(); });
  StartLoading(eng::Prefs::GetInt(mma::keys::pref::TutorialVisited) != 0 ? "MainMenu" : "Tutorial");
}

void PlayMovie::StartLoading(const std::string& sceneName) { StartRoutine("StartLoading", LoadNext(sceneName)); }

// The name is taken by value because a coroutine does not extend the life of a string passed by
// reference.
eng::Routine PlayMovie::LoadNext(std::string sceneName) {
  eng::Log::Info("loading " + sceneName);
  gameObject()->world().LoadScene(sceneName);
  // The load happens at the end of this frame and ends this routine with the scene.
  co_await eng::Wait::NextFrame();
}

MMA_REGISTER_COMPONENT(PlayMovie) {
  b.Method("StartLoading", &PlayMovie::StartLoading).Method("StartNextScene", &PlayMovie::StartNextScene);
}
