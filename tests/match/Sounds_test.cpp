/*
 * Checks which clip the Sounds component plays, and on which of two audio sources: the
 * commentator's, or its own for ring sounds and music. The fixture gives each commentator list a
 * single clip named after that list, so the name of the playing clip shows which list an operation
 * drew from. Table tests call operations by name and read the sources straight afterwards.
 * Simulated frames run only where a line has to end by itself.
 */
#include "match/Sounds.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/World.h"

namespace {

using mma::Sounds;

// The name gets the prefix "SoundsTest/", so comparisons by name need it too. The 4 s default
// matters to the test that waits for a line to end.
const eng::AudioClip* Clip(const std::string& name, float seconds = 4.0f) {
  return eng::AudioClips::Add("SoundsTest/" + name, seconds);
}

// Each test gets a new world, with the commentator's source on a child of the object that carries
// Sounds.
class SoundsTest : public ::testing::Test {
 protected:
  SoundsTest() {
    eng::GameObject* ring = world.CreateObject("Sounds");
    own = ring->AddComponent<eng::AudioSource>();
    // Neither source may start by itself, or the checks for silence would see a clip that no
    // operation asked for.
    own->playOnAwake = false;
    sounds = ring->AddComponent<Sounds>();
    eng::GameObject* booth = world.CreateObject("Commentator", ring);
    com = booth->AddComponent<eng::AudioSource>();
    com->playOnAwake = false;
    sounds->comSource = com;
    // One line per list, named after the list, so the clip that plays tells which list was used.
    sounds->comWelcomeSounds = {Clip("Welcome")};
    sounds->comCornerSounds = {Clip("Corner")};
    sounds->comIntroSounds = {Clip("Intro")};
    sounds->comPunchSounds = {Clip("Punch")};
    sounds->comPunchBody = {Clip("Body")};
    sounds->comPunchHook = {Clip("Hook")};
    sounds->comPunchUppercut = {Clip("Uppercut")};
    sounds->comBlockSounds = {Clip("Block")};
    sounds->comSounds = {Clip("Com")};
    sounds->criticalComSounds = {Clip("Critical")};
    sounds->comClinchSounds = {Clip("Clinch")};
    sounds->KnockdownComSounds = {Clip("Knockdown")};
    sounds->GetUpFromKOComSounds = {Clip("GotUp")};
    sounds->TryingGetUpFromKOComSounds = {Clip("TryingToGetUp")};
    sounds->KOComSounds = {Clip("KO")};
    sounds->comBetweenTheRoundsSounds = {Clip("BetweenRounds")};
    sounds->comNextRoundSounds = {Clip("NextRound")};
    // Used on both sides: TenSecondsComFunc plays it on the commentator's source,
    // RoundEndsTappingFunc on the own source.
    sounds->RoundEndsTapping = Clip("Tapping", 2.0f);
  }
  // Adding 0.5 rounds to the nearest frame count, so a product just below a whole number does not
  // lose a frame; 2.5 s gives 150 frames.
  void Run(float seconds) {
    for (int f = 0, n = static_cast<int>(seconds * 60 + 0.5f); f < n; ++f) world.Step(1.0f / 60.0f);
  }
  // A clip counts as spoken only while the source is playing; the bracketed word cannot match a
  // clip name, as those carry the prefix.
  std::string Speaking() const {
    return com->isPlaying() && com->playingClip() ? com->playingClip()->name : std::string("(silent)");
  }

  // The pointers below refer to objects created in this world and are usable only as long as it
  // exists.
  eng::World world{3};
  eng::AudioSource* own = nullptr;
  eng::AudioSource* com = nullptr;
  Sounds* sounds = nullptr;
};

// Calls each operation twice, once into silence and once over a running line. The `waits` column
// tells whether the second call is dropped or cuts in.
TEST_F(SoundsTest, WaitingLinesAreDroppedWhileTheCommentatorSpeaksOthersCutIn) {
  struct Case {
    const char* operation;
    const char* line;
    bool waits;
  };
  const Case cases[] = {
      {"WelcomeComFunc", "Welcome", false},
      {"IntroComFunc", "Intro", false},
      {"CornerComFunc", "Corner", true},
      {"ComFunc", "Com", false},
      {"PunchComFunc", "Punch", true},
      {"SpecialComFunc", "Punch", true},  // kicks share the punch lines
      {"PunchBodyComFunc", "Body", true},
      {"PunchHookComFunc", "Hook", true},
      {"PunchUppercutComFunc", "Uppercut", true},
      {"BlockComFunc", "Block", true},
      {"CriticalComFunc", "Critical", false},
      {"ClinchComFunc", "Clinch", false},
      {"KDComFunc", "Knockdown", false},
      {"TryingToGetUpFromKOComFunc", "TryingToGetUp", true},
      {"GetUpFromKOComFunc", "GotUp", true},
      {"KOComFunc", "KO", false},
      {"BetweenTheRoundsComFunc", "BetweenRounds", false},
      {"NextRoundComFunc", "NextRound", false},
      {"TenSecondsComFunc", "Tapping", false},
  };
  // No frame is stepped in the loop, so this line cannot run out and let a waiting line through.
  const eng::AudioClip* running = Clip("Running", 10.0f);
  for (const Case& c : cases) {
    // Silent commentator: every line is said.
    com->Stop();
    ASSERT_TRUE(sounds->Call(c.operation)) << c.operation;
    EXPECT_EQ(Speaking(), std::string("SoundsTest/") + c.line) << c.operation;

    // Speaking: waiting lines are dropped, the others replace the running line at once.
    com->clip = running;
    com->Play();
    sounds->Call(c.operation);
    EXPECT_EQ(Speaking(), c.waits ? std::string("SoundsTest/Running") : std::string("SoundsTest/") + c.line)
        << c.operation;
  }
}

// A waiting line that was refused is not queued. The knock-out line lasts 4 s; the punch line
// asked for at 2 s is dropped, at 4.5 s there is silence, and it takes a new call to hear it.
TEST_F(SoundsTest, AWaitingLineIsSaidOnceTheRunningLineHasEnded) {
  sounds->KOComFunc();  // 4 s
  Run(2.0f);
  sounds->PunchComFunc();
  EXPECT_EQ(Speaking(), "SoundsTest/KO");
  Run(2.5f);
  EXPECT_EQ(Speaking(), "(silent)");
  sounds->PunchComFunc();
  EXPECT_EQ(Speaking(), "SoundsTest/Punch");
}

// Intro lines cut in, so 60 draws need no time in between. If the three clips are equally likely,
// the chance of missing one of them is about 1 in 10 billion.
TEST_F(SoundsTest, LinesAreDrawnFromTheWholeList) {
  sounds->comIntroSounds = {Clip("IntroA"), Clip("IntroB"), Clip("IntroC")};
  bool heard[3] = {false, false, false};
  for (int i = 0; i < 60; ++i) {
    sounds->IntroComFunc();
    // |= keeps a clip marked as heard once it has played, whatever later draws bring.
    for (int k = 0; k < 3; ++k) heard[k] |= com->playingClip() == sounds->comIntroSounds[k];
  }
  EXPECT_TRUE(heard[0] && heard[1] && heard[2]);
}

// Drawing from a list of size zero has no valid index, so the operation has to notice the empty
// list before it picks.
TEST_F(SoundsTest, AnEmptyListSaysNothingInsteadOfFailing) {
  sounds->KOComSounds.clear();
  com->Stop();
  sounds->KOComFunc();
  EXPECT_EQ(Speaking(), "(silent)");
}

TEST_F(SoundsTest, DisableComSoundsSilencesTheCommentator) {
  sounds->KOComFunc();
  sounds->DisableComSounds();
  // The commentator's whole object is switched off, which is why later calls stay silent too,
  // including those that normally interrupt.
  EXPECT_FALSE(com->gameObject()->activeSelf());
  EXPECT_FALSE(com->isPlaying());
  sounds->KDComFunc();  // even a line that cuts in stays unsaid
  sounds->TenSecondsComFunc();
  EXPECT_FALSE(com->isPlaying());
}

// Besides the right clip on the own source, each row checks that the commentator's source was left
// alone.
TEST_F(SoundsTest, RingSoundsPlayOnTheOwnSource) {
  sounds->BoxingBellSound = Clip("Bell", 2.4f);
  sounds->CriticalHitSound = Clip("CriticalHit");
  sounds->CompleteCriticalSound = Clip("CriticalComplete");
  sounds->BoxLogoSound = Clip("Logo");
  sounds->WinSound = Clip("Win");
  struct Case {
    const char* operation;
    const char* clip;
  };
  const Case cases[] = {{"BoxingBell2", "Bell"},
                        {"PlayCriticalSound", "CriticalHit"},
                        {"CompleteCiritcalSoundFunc", "CriticalComplete"},
                        {"RoundEndsTappingFunc", "Tapping"},
                        {"BoxLogoSoundPlay", "Logo"},
                        {"WinSoundFunc", "Win"}};
  for (const Case& c : cases) {
    sounds->Call(c.operation);
    ASSERT_NE(own->playingClip(), nullptr) << c.operation;
    EXPECT_EQ(own->playingClip()->name, std::string("SoundsTest/") + c.clip) << c.operation;
    EXPECT_EQ(com->playingClip(), nullptr) << c.operation;
  }
}

// The theme flag picks between two clips for the walk-in and, independently, for the break. A
// missing clip means no music, not the other variant: in the last row the themed walk-in is null
// and nothing plays although the plain one exists, while the themed break music still does.
TEST_F(SoundsTest, WalkInAndBetweenRoundsMusicFollowTheThemeAndMissingClips) {
  const eng::AudioClip* walkIn = Clip("WalkIn");
  const eng::AudioClip* walkInTheme = Clip("WalkInTheme");
  const eng::AudioClip* between = Clip("Between");
  const eng::AudioClip* betweenTheme = Clip("BetweenTheme");
  struct Case {
    bool theme;
    const eng::AudioClip *start, *startTheme, *newRound, *newRoundTheme;
    const eng::AudioClip *walkInPlays, *betweenPlays;
  };
  const Case cases[] = {
      {false, walkIn, walkInTheme, between, betweenTheme, walkIn, between},
      {true, walkIn, walkInTheme, between, betweenTheme, walkInTheme, betweenTheme},
      {false, nullptr, walkInTheme, nullptr, betweenTheme, nullptr, nullptr},  // missing: nothing plays
      {true, walkIn, nullptr, between, betweenTheme, nullptr, betweenTheme},
  };
  for (const Case& c : cases) {
    sounds->KorvathStartBool = c.theme;
    sounds->StartingSound = c.start;
    sounds->StartingSoundKorvath = c.startTheme;
    sounds->NewRoundSound = c.newRound;
    sounds->KorvathBetweenTheRounds = c.newRoundTheme;
    // Stopped before each call, or the clip of the previous call would still be reported where a
    // row expects null.
    own->Stop();
    sounds->StartingSoundFunc();
    EXPECT_EQ(own->playingClip(), c.walkInPlays);
    own->Stop();
    sounds->MusicBetweenRounds2();
    EXPECT_EQ(own->playingClip(), c.betweenPlays);
  }
}

}  // namespace
