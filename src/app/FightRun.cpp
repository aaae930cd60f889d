/*
 * Plays one fight from its setup to the results board without a person at the controls, and
 * reports how it went. PlayFight stores the choice, opens the fight scene directly or through the
 * online search, then steps the world in fixed frames and watches the fight's components for round
 * changes, the ending and the board. Lines go out through a FightReport, and StateDigest can add a
 * fingerprint of the state for comparing runs. The pointers gathered in Fight are good only while
 * that scene stays loaded.
 */
#include "app/FightRun.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <thread>

#include "app/AutoPlayer.h"
#include "app/FightReport.h"
#include "fighters/HealthScript.h"
#include "fighters/SpawnScript.h"
#include "match/Ending.h"
#include "match/RoundPoints.h"
#include "match/RoundTimer.h"
#include "match/StartScript.h"
#include "match/WinBoard.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace app {
namespace {

constexpr const char* kFightScene = "MMA_GameScene";
constexpr const char* kSearchScene = "MultiPlayerSelection";
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBoardSeconds = 10;  // how long a board nobody presses stays before the run ends

// The fight's objects, found once the scene has set itself up.
struct Fight {
  mma::StartScript* director = nullptr;
  mma::RoundTimer* clock = nullptr;
  mma::RoundPoints* points = nullptr;
  mma::Ending* ending = nullptr;
  mma::WinBoard* board = nullptr;
  mma::HealthScript* health[2] = {nullptr, nullptr};
  eng::GameObject* fighter[2] = {nullptr, nullptr};

  // Can be called on every frame until it succeeds. A failed call may leave some fields filled, so
  // they are to be used only after it returns true. The points and the board are not required and
  // may still be null then.
  bool Find(eng::World& world) {
    if (world.ActiveSceneName() != kFightScene) return false;
    eng::GameObject* controller = world.Find("Controller");
    director = On<mma::StartScript>(controller);
    clock = On<mma::RoundTimer>(controller);
    points = On<mma::RoundPoints>(controller);
    ending = On<mma::Ending>(controller);
    if (!director || !clock || !ending) return false;
    board = ending->WinboardGO ? ending->WinboardGO->GetComponent<mma::WinBoard>() : nullptr;
    fighter[0] = director->Player1;
    fighter[1] = director->Player2;
    health[0] = On<mma::HealthScript>(fighter[0]);
    health[1] = On<mma::HealthScript>(fighter[1]);
    return fighter[0] && fighter[1] && health[0] && health[1];
  }

  // An active board is not enough: the board counts as revealed once at least one of its buttons
  // is active in the scene too.
  bool BoardRevealed() const {
    if (!board || !board->gameObject()->activeInHierarchy()) return false;
    for (const eng::GameObject* b : board->winboardButtons) {
      if (b && b->activeInHierarchy()) return true;
    }
    return false;
  }
};

// A dash stands in for a missing or empty text, so each figure keeps its place in the line. The
// pointer returned belongs to the text component and holds only until that text changes.
const char* TextOf(const eng::Text* t) { return t && !t->text.empty() ? t->text.c_str() : "-"; }

std::string BoardFigures(const mma::WinBoard& b) {
  char line[320];
  std::snprintf(line, sizeof line,
                "Board: %s; strikes %s/%s (%s) to %s/%s (%s); punches %s/%s to %s/%s; kicks %s/%s to %s/%s; silver %s",
                TextOf(b.VictoryLooseText), TextOf(b.TotalStrikesPlayer1), TextOf(b.TotalStrikesStartedPlayer1),
                TextOf(b.TotalStrikesPercentagePlayer1), TextOf(b.TotalStrikesPlayer2),
                TextOf(b.TotalStrikesStartedPlayer2), TextOf(b.TotalStrikesPercentagePlayer2),
                TextOf(b.TotalPunchesPlayer1), TextOf(b.TotalPunchesStartedPlayer1), TextOf(b.TotalPunchesPlayer2),
                TextOf(b.TotalPunchesStartedPlayer2), TextOf(b.TotalKicksPlayer1), TextOf(b.TotalKicksStartedPlayer1),
                TextOf(b.TotalKicksPlayer2), TextOf(b.TotalKicksStartedPlayer2), TextOf(b.TotalPointsText));
  return line;
}

std::string RoundLine(const Fight& f, int round) {
  char line[160];
  std::snprintf(line, sizeof line, "Round %d: life left %.0f of %.0f against %.0f of %.0f", round, f.health[0]->life,
                f.health[0]->StartLife, f.health[1]->life, f.health[1]->StartLife);
  return line;
}

// FNV-1a over the bits of the digest's numbers.
struct Hash {
  std::uint64_t h = 1469598103934665603ull;
  void Add(float v) {
    // The raw bits are hashed, not a rounded value, so even a difference in the last bit of a
    // float changes the result.
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    // Shifting takes the lowest byte first whatever the machine's byte order, so the same bits
    // give the same hash.
    for (int i = 0; i < 4; ++i) {
      h ^= (bits >> (8 * i)) & 0xffu;
      h *= 1099511628211ull;
    }
  }
};

// Kept across the scene loads of the fight (a rematch reloads the scene).
void AddAutoplayer(eng::World& world, float skill) {
  eng::GameObject* holder = world.CreateObject("AutoPlayer");
  holder->AddComponent<AutoPlayer>()->Skill = skill;
  world.DontDestroyOnLoad(holder);
}

// One frame; while a request is out, game time runs no faster than the clock, so a reply can
// arrive within the game seconds a scene waits for it.
void PacedStep(eng::World& world) {
  // The deadline, about a sixtieth of a second away, is set before the step so that the step's own
  // time counts. After a step of 5 ms the sleep lasts some 11.7 ms; after one longer than a frame
  // it returns at once.
  const auto frameEnd = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
  world.Step(kFrame);
  // Asked after the step, so a request started during this very frame is already paced.
  if (eng::Http::PendingCount() > 0) std::this_thread::sleep_until(frameEnd);
}

// An online fight starts at the search screen, which generates the opponent; its fight button,
// pressed once it shows, opens the fight.
bool ThroughOnlineSearch(eng::World& world, FightReport& story, std::string& error) {
  if (!world.LoadSceneNow(kSearchScene)) {
    error = "the online search screen could not be opened";
    return false;
  }
  // The longest search, the versus screen's wait and the switcher's delay, with room to spare.
  constexpr double kSearchSeconds = 40;
  // The limit is measured in unscaled time, so a change of the game's time scale does not stretch
  // or shorten it.
  const double start = world.clock.unscaledTime;
  bool pressed = false;
  while (world.clock.unscaledTime - start < kSearchSeconds) {
    PacedStep(world);
    if (world.ActiveSceneName() == kFightScene) return true;
    // Any scene other than the search or the fight ends the wait, and the error below then names
    // that scene if the button was never pressed.
    if (world.ActiveSceneName() != kSearchScene) break;
    // Once the button has been pressed, the loop only waits for the scene to change, so the fight
    // is not requested twice.
    if (pressed) continue;
    eng::GameObject* button = world.Find(std::string(kSearchScene) + "/Canvas/FightBtn");
    if (auto* b = button ? button->GetComponent<eng::Button>() : nullptr) {
      const std::string name = eng::SaveFiles::LoadString("MultiplayerOpponent.txt?tag=Surname");
      story.Line(world.clock.time, "Search: opponent " + name + " found");
      b->onClick.Invoke();
      pressed = true;
    }
  }
  error = pressed ? "the fight button of the online search did not open the fight"
                  : "the online search found no opponent (scene " + world.ActiveSceneName() + ")";
  return false;
}

}  // namespace

// Before the fight's objects can be found, the digest is just the time and the scene's name.
// Afterwards it holds a hash of the exact values and the same values rounded for reading, so two
// runs can show equal figures and still differ in the hash.
std::string StateDigest(eng::World& world) {
  Fight f;
  char line[400];
  if (!f.Find(world)) {
    std::snprintf(line, sizeof line, "digest t=%.0f scene %s", world.clock.unscaledTime,
                  world.ActiveSceneName().c_str());
    return line;
  }
  Hash hash;
  float n[2][9];
  for (int i = 0; i < 2; ++i) {
    const eng::Vec3 p = f.fighter[i]->transform().position();
    const eng::Quat q = f.fighter[i]->transform().rotation();
    const mma::HealthScript& h = *f.health[i];
    // The order matters twice: it feeds the hash, and the format below prints the values by index.
    // The last two each pack a pair of counters: 7 super punch hits and 2 combo hits give 207,
    // which reads back clearly while the first counter stays below 100.
    const float values[9] = {p.x,
                             p.y,
                             p.z,
                             q.y,
                             q.w,
                             h.life,
                             h.energy,
                             static_cast<float>(h.SuperPunchHits + 100 * h.ComboPunchHits),
                             static_cast<float>(h.ClinchHits + 100 * h.KO_Counter)};
    for (int k = 0; k < 9; ++k) {
      n[i][k] = values[k];
      hash.Add(values[k]);
    }
  }
  hash.Add(static_cast<float>(f.clock->RoundsInt1));
  hash.Add(static_cast<float>(f.clock->TimeInt));
  hash.Add(f.clock->timer);
  // The clock is printed as its whole part and a padded timer: a TimeInt of 2 with a timer of 5.5
  // shows as 2:05.50.
  std::snprintf(line, sizeof line,
                "digest t=%.0f %016llx p1 (%.3f %.3f %.3f) q(%.4f %.4f) life %.1f stamina %.1f meters %.0f %.0f | "
                "p2 (%.3f %.3f %.3f) q(%.4f %.4f) life %.1f stamina %.1f meters %.0f %.0f | round %d clock %d:%05.2f",
                world.clock.unscaledTime, static_cast<unsigned long long>(hash.h), n[0][0], n[0][1], n[0][2], n[0][3],
                n[0][4], n[0][5], n[0][6], n[0][7], n[0][8], n[1][0], n[1][1], n[1][2], n[1][3], n[1][4], n[1][5],
                n[1][6], n[1][7], n[1][8], f.clock->RoundsInt1, f.clock->TimeInt, f.clock->timer);
  return line;
}

FightOutcome PlayFight(eng::World& world, const FightChoice& choice, std::ostream& report, std::ostream* digest) {
  FightOutcome outcome;
  FightReport story(report);
  WriteSetupChoice(choice.setup);
  if (choice.autoplayer) AddAutoplayer(world, choice.skill);
  // The mode is read back from the save files, not from the choice, so what is stored there
  // decides which way the fight is opened.
  if (eng::SaveFiles::LoadString("Current_GameMode.txt?tag=Name") == "Multiplayer") {
    if (!ThroughOnlineSearch(world, story, outcome.error)) return outcome;
  } else if (!world.LoadSceneNow(kFightScene)) {
    outcome.error = "the fight scene could not be opened";
    return outcome;
  }
  const auto* spawn = On<mma::SpawnScript>(world.Find("Controller"));
  // Tested before the prefabs, so that a refused online fight is reported as such and not as a
  // wrong fighter name.
  if (spawn && spawn->fightRefused()) {
    outcome.error = "the online fight was refused: its opponent has no stats";
    return outcome;
  }
  if (!spawn || !spawn->Script_Prefab_Player1 || !spawn->Script_Prefab_Player2) {
    outcome.error = "no fighter named '" + choice.setup.player1 + "' or '" + choice.setup.player2 + "'";
    return outcome;
  }

  // Noted once the fight scene is open, so any later change in the number means that another scene
  // load has happened, even of the same scene.
  const long sceneLoad = world.sceneLoads();
  Fight fight;
  bool found = false;
  int round = 0;
  double revealedAt = -1;
  long nextDigest = 0;
  while (!world.quitRequested && world.clock.unscaledTime < choice.maxSeconds) {
    // The tiny margin accepts a sum of frame times that lands less than a billionth short of a
    // whole second. The digest is taken before the step, so it shows the state the frame starts
    // from.
    if (digest && world.clock.unscaledTime + 1e-9 >= static_cast<double>(nextDigest)) {
      *digest << StateDigest(world) << '\n';
      ++nextDigest;
    }
    world.Step(kFrame);
    if (!found) {
      found = fight.Find(world);
      if (found) {
        char line[200];
        // The pair the fight scene read (the online versus screen writes its own).
        const std::string p1 = eng::Prefs::GetString("Player1"), p2 = eng::Prefs::GetString("Player2");
        std::snprintf(line, sizeof line, "Fight: %s, %s against %s, seed %llu", choice.setup.mode.c_str(), p1.c_str(),
                      p2.c_str(), static_cast<unsigned long long>(choice.setup.seed));
        story.Line(world.clock.time, line);
      }
      // The watching below starts on the frame after the objects are found.
      continue;
    }
    // This has to come before anything below reads the fight's pointers, because the objects they
    // refer to belong to the scene that has just been replaced.
    if (world.sceneLoads() != sceneLoad) break;  // the board's button took the player on
    if (fight.clock->RoundsInt1 > round) {       // a round is over
      // The counter starts at 0, so the change to round 1 writes nothing; the change from 1 to 2
      // writes the line of round 1.
      if (round > 0) story.Line(world.clock.time, RoundLine(fight, round));
      round = fight.clock->RoundsInt1;
    }
    // Taken once, on the first frame the ending is seen to have started, so later changes do not
    // alter the stored result.
    if (!outcome.ended && fight.ending->endStarted()) {
      outcome.ended = true;
      outcome.winner = fight.ending->Player1WinsBool ? 1 : 2;
      outcome.ending = mma::EndingKind(*fight.ending);
      outcome.rounds = fight.ending->WinnerByDecissionBool ? fight.clock->LastRound() : round;
      // A fight stopped inside a round may see no further round change, so the line of that round
      // is written here.
      if (!fight.ending->WinnerByDecissionBool) story.Line(world.clock.time, RoundLine(fight, round));
      for (int i = 0; i < 2; ++i) outcome.knockDowns[i] = fight.health[i]->KO_Counter;
    }
    // A negative time means the board has not been seen yet; setting it makes this block run only
    // once and starts the wait that ends the loop.
    if (revealedAt < 0 && fight.BoardRevealed()) {
      revealedAt = world.clock.unscaledTime;
      outcome.boardShown = true;
      outcome.board = BoardFigures(*fight.board);
      story.Line(world.clock.time, outcome.board);
    }
    if (revealedAt >= 0 && world.clock.unscaledTime - revealedAt > kBoardSeconds) break;
  }
  outcome.gameSeconds = world.clock.unscaledTime;
  outcome.frames = world.clock.frameCount;
  char line[200];
  // Reached however the loop ended. Without an ending, because of the time limit or a quit request
  // for example, the report says so instead of naming a winner.
  if (outcome.ended) {
    std::snprintf(line, sizeof line, "Result: player %d wins by %s in round %d (knock-downs %d-%d)", outcome.winner,
                  outcome.ending.c_str(), outcome.rounds, outcome.knockDowns[0], outcome.knockDowns[1]);
  } else {
    std::snprintf(line, sizeof line, "Result: no result after %.0f s of game time", outcome.gameSeconds);
  }
  story.Line(world.clock.time, line);
  return outcome;
}

}  // namespace app
