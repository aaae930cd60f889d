// The end of the fight from the runner: each staged ending logs its steps at the times of its
// timeline, a knock-out's replay ends at a scripted press, and the results board comes last.
#include "app/EndingStage.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "match/Ending.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/TouchScriptFile.h"
#include "support/RunRunner.h"
#include "support/TempDir.h"

namespace {

// One step of an ending as read back from the log, or as a test expects it.
struct Step {
  std::string what;
  float at;  // real seconds since the end began, as the line says
};

// The "Ending: <what> at <t> s" lines of a run's output.
std::vector<Step> EndingSteps(const std::string& output) {
  // The time follows the last " at ", since a step's own text may hold one too: "Ending: replay at
  // playback speed 0.5 at 8.65 s" gives the step "replay at playback speed 0.5" and the time 8.65.
  // The offsets 8 and 4 are the lengths of "Ending: " and " at ", and strtof stops by itself
  // before the " s".
  std::vector<Step> steps;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    const size_t begin = line.find("Ending: ");
    const size_t at = line.rfind(" at ");
    // Lines without both marks, or whose last " at " stands before "Ending: ", are skipped, which
    // also keeps the length passed to substr from going below zero.
    if (begin == std::string::npos || at == std::string::npos || at < begin) continue;
    steps.push_back({line.substr(begin + 8, at - begin - 8), std::strtof(line.c_str() + at + 4, nullptr)});
  }
  return steps;
}

// Runs the runner and hands back its output. A wrong exit code is reported but does not stop the
// test, so the step lists are still compared.
std::string RunRunner(const std::string& args) {
  const testsupport::RunResult r = testsupport::RunRunner(args);
  EXPECT_EQ(r.code, 0) << r.output;
  return r.output;
}

// Compares the steps in order. Each wanted text only has to be the start of the logged one, so a
// line may carry more detail at its end.
void ExpectSteps(const std::vector<Step>& got, const std::vector<Step>& want, const std::string& output) {
  // The sizes must match before the loop, which indexes both lists by the wanted one. The
  // assertion leaves only this helper; the calling test goes on to its next ending.
  ASSERT_EQ(got.size(), want.size()) << output;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].what.substr(0, want[i].what.size()), want[i].what) << output;
    // The tolerance of 0.035 s is just over two frames of 1/60 s, so a step may come a frame or
    // two late without failing.
    EXPECT_NEAR(got[i].at, want[i].at, 0.035f) << want[i].what;
  }
}

TEST(EndingStageTest, RunnerLogsEachEndingsStepsAtItsTimes) {
  testsupport::TempDir dir;
  const std::string common = "--data-dir " + (dir.path() / "data").string();
  // The stage ends the fight at 2 s; the press comes 12 s of real time into the end.
  const auto press = dir.path() / "skip.txt";
  // The temporary stream is closed at the end of the statement, so the script is complete on disk
  // before the runner reads it.
  std::ofstream(press) << "14 press \"Canvas/RecordingPanel/SkipReplay\"\n";

  // The run has to outlast the board: 2 s before the end plus 21.5 s into it is 23.5 s, within the
  // 25 s given. The other two endings are sized the same way, 15.15 s within 16 and 11.5 s within
  // 12.
  const std::string ko = RunRunner(common + " --scene EndingStage_KO --seconds 25 --input " + press.string());
  ExpectSteps(EndingSteps(ko),
              {{"start, knock-out, player 1 wins", 0},
               {"slow motion, time scale 0.5", 0},
               {"ragdoll fall of player 2", 0.6f},
               {"ragdoll colliders of player 2 on", 0.8f},
               {"winner's knock-out reaction", 1},
               {"ragdoll of player 2 relaxed", 2},
               {"slow motion over, time scale 1", 2.9f},
               {"triple bell", 3.45f},
               {"ring scene", 4.15f},
               {"ragdoll of player 2 off", 4.15f},
               {"replay at playback speed 0.5", 8.65f},
               {"replay skipped", 12},
               {"arena view", 12},
               {"final scene", 17},
               {"verdict, knock-out, player 1 wins", 17.5f},
               {"results board shown", 21.5f}},
              ko);

  const std::string submission = RunRunner(common + " --scene EndingStage_Submission --seconds 16");
  ExpectSteps(EndingSteps(submission),
              {{"start, submission, player 1 wins", 0},
               {"slow motion, time scale 0.5", 0},
               {"ragdoll fall of player 2", 0.6f},
               {"ragdoll colliders of player 2 on", 0.8f},
               {"winner's knock-out reaction", 1},
               {"ragdoll of player 2 relaxed", 2},
               {"slow motion over, time scale 1", 2.9f},
               {"triple bell", 3.45f},
               {"ring scene", 4.15f},
               {"ragdoll of player 2 off", 4.15f},
               {"skip to the final scene", 8.65f},
               {"final scene", 8.65f},
               {"verdict, submission, player 1 wins", 9.15f},
               {"results board shown", 13.15f}},
              submission);

  // A decision has no fall and no replay, so its list goes straight from the start to the final
  // scene's steps and no press is scripted.
  const std::string decision = RunRunner(common + " --scene EndingStage_Decision --seconds 12");
  ExpectSteps(EndingSteps(decision),
              {{"start, decision, player 1 wins, last attack 0", 0},
               {"skip to the final scene", 0},
               {"arena view", 0},
               {"triple bell", 2},
               {"final scene", 5},
               {"verdict, decision, player 1 wins", 5.5f},
               {"results board shown", 9.5f}},
              decision);
}

TEST(EndingStageTest, ScriptedPressEndsTheReplayAndTheBoardComesUp) {
  testsupport::TempDir dir;
  const auto press = dir.path() / "skip.txt";
  std::ofstream(press) << "14 press \"Canvas/RecordingPanel/SkipReplay\"\n";
  eng::World world(3);
  ASSERT_TRUE(world.LoadSceneNow("EndingStage_KO"));
  std::string error;
  ASSERT_TRUE(eng::TouchScriptFile::Load(world, press.string(), error)) << error;
  auto* ending = world.FindObjectOfType<mma::Ending>();
  ASSERT_NE(ending, nullptr);
  eng::ReplayRecorder* recorder = ending->recordScript->GetComponent<eng::ReplayRecorder>();
  // Thirteen seconds of game time are 11 s into the end. The replay began at 8.65 s and the press
  // comes at 12 s, so it must be running now.
  for (int f = 0; f < 60 * 13; ++f) world.Step(1.0f / 60.0f);
  EXPECT_TRUE(recorder->IsPlaying(ending->replayPlayback())) << "the replay of the recording runs";
  EXPECT_FLOAT_EQ(recorder->playbackTimeScale(), 0.5f);
  // Now at 15 s, one second past the press, with the board still 8.5 s away.
  for (int f = 0; f < 60 * 2; ++f) world.Step(1.0f / 60.0f);
  EXPECT_FALSE(recorder->IsPlaying()) << "skipped by the press";
  EXPECT_FALSE(ending->WinboardGO->activeInHierarchy());
  // At 25 s the board, due at 23.5 s, must be up.
  for (int f = 0; f < 60 * 10; ++f) world.Step(1.0f / 60.0f);
  EXPECT_TRUE(ending->WinboardGO->activeInHierarchy());
}

// A challenge run decided by a staged ending: the final stage won completes the run and offers the
// celebration; a lost stage is reset by the board's button and the challenge starts over.
TEST(EndingStageTest, AChallengeFinalWonCompletesTheRunAndALostStageResetsIt) {
  // Both outcomes use the same staged decision and differ in the winner and the saved stage. The
  // stores are cleared on each pass, so the gold and flags of the won run cannot reach the lost
  // one.
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "final won" : "stage lost");
    eng::SaveFiles::DeleteAll();
    eng::Prefs::DeleteAll();
    eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", std::string("LW_Challenge"));
    eng::SaveFiles::Save("MY_Challange_Lightweight.txt?tag=Name", std::string("My_LW_Fighter"));
    const int stage = won ? 6 : 3;
    eng::SaveFiles::Save("Challenge_Stage_LW.txt?tag=Stage", stage);
    eng::Prefs::SetInt("My_Slected_Opponent_Stage", stage);
    eng::World world(3);
    ASSERT_TRUE(world.LoadSceneNow("EndingStage_Decision"));
    // The winner is set after the scene has loaded, because the driver exists only then, and
    // before the first step, so the staged end cannot come first.
    world.FindObjectOfType<app::EndingStageDriver>()->Player1Wins = won;
    for (int f = 0; f < 60 * 25; ++f) world.Step(1.0f / 60.0f);

    EXPECT_EQ(eng::Prefs::GetInt("Complete_LW_Challenge"), won ? 1 : 0);
    EXPECT_EQ(eng::Prefs::GetInt("FinalStageMatch"), won ? 1 : 0);
    EXPECT_EQ(eng::Prefs::GetInt("Gold") > 0, won);
    // A won final has already removed the challenge fighter by the time the board is up; a lost
    // stage keeps it until the button is pressed.
    EXPECT_EQ(eng::SaveFiles::Exists("MY_Challange_Lightweight.txt?tag=Name"), !won);
    ASSERT_TRUE(eng::Widgets::Press(world, won ? "CelebrateBTN" : "QuitBTN"));
    // Gives the button's scene change two seconds of frames to finish before the active scene is
    // read.
    for (int f = 0; f < 60 * 2; ++f) world.Step(1.0f / 60.0f);
    EXPECT_EQ(world.ActiveSceneName(), won ? "CelebrationScene" : "Ch_Fighter_Selection");
    // Either way the saved fighter and stage are gone in the end, so the next challenge starts
    // from nothing.
    EXPECT_FALSE(eng::SaveFiles::Exists("MY_Challange_Lightweight.txt?tag=Name"));
    EXPECT_FALSE(eng::SaveFiles::Exists("Challenge_Stage_LW.txt?tag=Stage"));
  }
}

}  // namespace
