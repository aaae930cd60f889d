/*
 * Builds the move set of one fighter and hands the results to the fight components. Both public
 * loaders end in Build, which copies move templates into the scene, scales their base damage by
 * the fighter's power and speed and by a stored level or a stat factor, and sorts the copies into
 * lists. Those lists then feed the damage table and special ids of the input script, the tackle
 * and submission values, and the images held by the second player's health script. The order
 * matters: components are bound and the multiplier is computed first, and the damage table gets
 * its base values before the special moves overwrite theirs.
 */
#include "fighters/Load_Moves.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "fighters/Controller.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "fighters/Fighting_Styles.h"
#include "fighters/GameKeys.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "fighters/Moves.h"
#include "fighters/SpawnScript.h"
#include "fighters/Tackle.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/World.h"

namespace mma {

MMA_REGISTER_COMPONENT(Load_Moves) {
  b.Field("CornerMiniGame_GO", &Load_Moves::CornerMiniGame_GO)
      .Field("All_Moves", &Load_Moves::All_Moves)
      .Field("All_Moves_Ground", &Load_Moves::All_Moves_Ground)
      .Field("All_Move_Images", &Load_Moves::All_Move_Images)
      .Field("MY_Punches", &Load_Moves::MY_Punches)
      .Field("My_Kicks", &Load_Moves::My_Kicks)
      .Field("My_TakeDowns", &Load_Moves::My_TakeDowns)
      .Field("My_Submissions", &Load_Moves::My_Submissions)
      .Field("My_GroundPunches", &Load_Moves::My_GroundPunches)
      .Field("My_Clinch", &Load_Moves::My_Clinch)
      .Field("Player1InputScript", &Load_Moves::Player1InputScript)
      .Field("Player1TackleScript", &Load_Moves::Player1TackleScript)
      .Field("player2HelathScript", &Load_Moves::player2HelathScript)
      .Field("player1HealthScript", &Load_Moves::player1HealthScript)
      .Field("DamageMultiplicator", &Load_Moves::DamageMultiplicator);
}

// Speed counts only in proportion to power, so at power 0 just the constant remains. With power
// and speed both 1000, p is 0.5 and the speed term 0.125: offline gives 0.725 * 1.41, about 1.02,
// and online 0.685 * 9.4, about 6.44.
float PlayerDamageMultiplier(float power, float speed, bool online) {
  const float p = power / 2000.0f;
  if (online) return (p + 0.06f + speed * (p * 0.5f) / 2000.0f) * 4.7f * 2.0f;
  return (p + 0.1f + speed * (p * 0.5f) / 2000.0f) * 1.41f;
}

// Level 0 gives exactly 1, and level 10 about 2.5.
float MoveLevelFactor(int level) { return static_cast<float>(level) / 6.666f + 1.0f; }

// The five stats weigh the same: 700 in each sums to 3500 and gives 1.5.
float StatLevelFactor(const FighterStats& f) {
  return 1.0f + (f.Health + f.Power + f.Speed + f.Stamina + f.Defense) / 7000.0f;
}

// Leaves level untouched and returns false when nothing is stored, so callers can tell a missing
// level from a stored 0.
bool StoredMoveLevel(const std::string& fighterName, const std::string& moveName, int& level) {
  const std::string path = fighter_record::Path(std::string(mma::keys::save::ALL_MY_MOVES) + fighterName, moveName);
  if (!eng::SaveFiles::Exists(path)) return false;
  level = eng::SaveFiles::LoadInt(path);
  return true;
}

void AppendBaseDamageList(std::vector<float>& list, float multiplier) {
  list.reserve(list.size() + kDamageListSize);
  for (int id = 0; id < kDamageListSize; ++id) list.push_back(id <= 12 ? -50.0f * multiplier : -50.0f);
}

namespace {
std::string Number(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

Moves* MoveOf(eng::GameObject* o) { return o ? o->GetComponent<Moves>() : nullptr; }

// An id outside the table is dropped; the table never grows here.
void SetEntry(std::vector<float>& list, int id, float value) {
  if (id >= 0 && id < static_cast<int>(list.size())) list[static_cast<size_t>(id)] = value;
}

const eng::Sprite* MoveImage(const char* folder, const eng::GameObject& move) {
  // A missing image still takes its place, so the image lists stay aligned with the id lists.
  return eng::Sprites::Load(std::string(folder) + move.name);
}
}  // namespace

// The online formula applies only when a SpawnScript on this same object says so; without one the
// offline formula is used.
void Load_Moves::SetPlayerDamage(FighterStats* f) {
  if (!f) return;
  const SpawnScript* spawn = GetComponent<SpawnScript>();
  const bool online = spawn && spawn->MultiplayerBool;
  DamageMultiplicator = PlayerDamageMultiplier(f->Power, f->Speed, online);
  eng::Log::Info("DMGVALUE ZA NAS JE " + Number(DamageMultiplicator));
}

std::vector<eng::GameObject*>& Load_Moves::Fisher_Yates_CardDeck_Shuffle(std::vector<eng::GameObject*>& aList) {
  eng::Random::Shuffle(aList);
  return aList;
}

// The two loaders differ only in the path they pass on. A null fighter changes nothing, so the
// lists of the previous build stay.
void Load_Moves::Load_MY_Fighter(FighterStats* f, eng::GameObject* player1, eng::GameObject* player2, bool AIBOOL) {
  if (f) Build(*f, player1, player2, AIBOOL, Path::MyFighter);
}

void Load_Moves::Load_CustomFighter(FighterStats* f, eng::GameObject* player1, eng::GameObject* player2, bool AIBOOL) {
  if (f) Build(*f, player1, player2, AIBOOL, Path::Template);
}

// A missing player or component sets the pointer to null instead of keeping the previous
// fighter's, so later steps must check each one.
void Load_Moves::BindFighters(eng::GameObject* player1, eng::GameObject* player2) {
  Player1TackleScript = player1 ? player1->GetComponent<Tackle>() : nullptr;
  Player1InputScript = player1 ? player1->GetComponent<InputScript>() : nullptr;
  player1HealthScript = player1 ? player1->GetComponent<HealthScript>() : nullptr;
  player2HelathScript = player2 ? player2->GetComponent<HealthScript>() : nullptr;
}

void Load_Moves::ClearLists() {
  for (auto* list : {&All_Moves, &All_Moves_Ground, &MY_Punches, &My_Kicks, &My_TakeDowns, &My_Submissions,
                     &My_GroundPunches, &My_Clinch}) {
    list->clear();
  }
  All_Move_Images.clear();
}

// The copy takes the template's name because MoveImage builds the sprite path from the object's
// name.
eng::GameObject* Load_Moves::CopyMove(const eng::Template& tpl) {
  eng::GameObject* copy = gameObject()->world().Instantiate(tpl, gameObject());
  if (copy) copy->name = tpl.name();
  return copy;
}

eng::GameObject* Load_Moves::CopyMove(const std::string& path) {
  const eng::Template* tpl = eng::Resources::Load(path);
  return tpl ? CopyMove(*tpl) : nullptr;
}

// A stored level replaces the default factor; the two are not combined. The level is looked up by
// the move's Name field, not by the name of its object.
float Load_Moves::LevelFactor(const FighterStats& f, const Moves& move, float defaultFactor) const {
  int level = 0;
  return StoredMoveLevel(f.Name, move.Name, level) ? MoveLevelFactor(level) : defaultFactor;
}

void Load_Moves::Build(FighterStats& f, eng::GameObject* player1, eng::GameObject* player2, bool aiSide, Path path) {
  BindFighters(player1, player2);
  // Must come before any scaling below, which reads DamageMultiplicator.
  SetPlayerDamage(&f);
  eng::Log::Info("Damage for us is " + Number(DamageMultiplicator));
  ClearLists();

  for (const eng::Template* tpl : eng::Resources::LoadAll("MovesPrefab")) {
    if (eng::GameObject* copy = CopyMove(*tpl)) All_Moves.push_back(copy);
  }

  const bool myFighter = path == Path::MyFighter;
  // Used where no level is stored: a fighter on the MyFighter path then keeps the plain base
  // damage, a template fighter is scaled by its stats.
  const float defaultFactor = myFighter ? 1.0f : StatLevelFactor(f);
  std::vector<std::string> groundList;
  if (myFighter) {
    const std::optional<Fighting_Styles> style = fighter_templates::ReadStyle(f.FightinStyle_String);
    if (style) groundList = style->Ground_List;
    // The style's stand-up moves, on copies of their own: a level scales only this fighter's copy.
    for (const std::string& movePath : style ? style->Standup_List : std::vector<std::string>{}) {
      eng::GameObject* copy = CopyMove(movePath);
      Moves* m = MoveOf(copy);
      // The id decides the list: 200 and above is skipped, 100 to 199 is a punch and anything
      // lower a kick, so 112 goes to MY_Punches and 12 to My_Kicks.
      if (!m || m->Attack_Int >= 200) continue;
      int level = 0;
      // Only the level goes into the copy here. SpecialPass applies DamageMultiplicator later for
      // this path, so multiplying by it here as well would count it twice.
      if (StoredMoveLevel(f.Name, m->Name, level)) m->BaseDamage *= MoveLevelFactor(level);
      (m->Attack_Int >= 100 ? MY_Punches : My_Kicks).push_back(copy);
    }
  } else {
    // The slot lists name ids; the fight copies of those ids take the fighter's multiplier. A copy
    // named by two slots is scaled once: scaling it again would square the multiplier.
    std::vector<eng::GameObject*> scaled;
    // Takes every copy whose id matches, and an id that appears in two slots puts the same copy
    // into the list twice.
    const auto addById = [&](const std::vector<std::int32_t>& ids, std::vector<eng::GameObject*>& out) {
      for (const int id : ids) {
        for (eng::GameObject* copy : All_Moves) {
          Moves* m = MoveOf(copy);
          if (!m || m->Attack_Int != id) continue;
          out.push_back(copy);
          if (std::find(scaled.begin(), scaled.end(), copy) != scaled.end()) continue;
          // Here the multiplier does go into the copy, which is why this path later calls
          // SpecialPass with alreadyMultiplied set.
          m->BaseDamage *= DamageMultiplicator * LevelFactor(f, *m, defaultFactor);
          scaled.push_back(copy);
        }
      }
    };
    addById(f.SuperPunchesList, MY_Punches);
    addById(f.SuperKicksList, My_Kicks);
  }

  // Each matching entry adds the Clinch copies again, so a list with both codes holds them twice.
  for (const std::string& entry : f.FightingStyle_Order_List) {
    if (entry != "CK" && entry != "CD") continue;
    for (eng::GameObject* copy : All_Moves) {
      if (const Moves* m = MoveOf(copy); m && m->Name == "Clinch") My_Clinch.push_back(copy);
    }
  }

  for (const eng::Template* tpl : eng::Resources::LoadAll("GroundPrefabs")) {
    if (eng::GameObject* copy = CopyMove(*tpl)) All_Moves_Ground.push_back(copy);
  }

  if (!myFighter) {
    // A template fighter's style is read only for its ground moves, after its style data is refreshed.
    f.Fighting_Style();
    // If the style can't be read, groundList stays empty and the ground and submission passes
    // below add nothing.
    if (const std::optional<Fighting_Styles> style = fighter_templates::ReadStyle(f.FightinStyle_String)) {
      groundList = style->Ground_List;
    }
  }
  GroundMoves(groundList, f, aiSide, defaultFactor, myFighter);
  // GroundMoves has already added the armbars, so this build appends submissions grouped as
  // armbars, kneebars, then guitines, with codes 1, 2 and 3 in SubmissionList.
  SubmissionPass(groundList, "Kneebar", 2, f, aiSide, defaultFactor);
  SubmissionPass(groundList, "Guitine", 3, f, aiSide, defaultFactor);

  InputScript* input = Player1InputScript;
  // Has to run before the special passes: SetEntry ignores ids outside the table, so with an empty
  // list their damage would be lost.
  if (input) AppendBaseDamageList(input->AttackListDmg2, DamageMultiplicator);

  // Special combos, then special punches: on the player's side twice, in two independent random
  // orders; on the computer's side once.
  const bool multiplied = !myFighter;
  // Null on the computer's side or without a second health script; SpecialPass then skips the
  // images but still fills ids and damage.
  std::vector<const eng::Sprite*>* kickImages =
      !aiSide && player2HelathScript ? &player2HelathScript->KickImage : nullptr;
  std::vector<const eng::Sprite*>* punchImages =
      !aiSide && player2HelathScript ? &player2HelathScript->PunchImage : nullptr;
  // SpecialPass uses Player1InputScript without a check, so this condition guards it.
  if (input) {
    const auto passes = [&](std::vector<eng::GameObject*>& moves, std::vector<int>& ids,
                            std::vector<const eng::Sprite*>* images) {
      // Only a computer-side fighter on the MyFighter path keeps its built order. On the player's
      // side the second pass appends every move once more, so three kicks give six ids; damage
      // entries are assigned, not added, and don't double.
      if (!aiSide || !myFighter) Fisher_Yates_CardDeck_Shuffle(moves);
      SpecialPass(moves, ids, images, multiplied);
      if (!aiSide) {
        Fisher_Yates_CardDeck_Shuffle(moves);
        SpecialPass(moves, ids, images, multiplied);
      }
    };
    passes(My_Kicks, input->SuperKicksF, kickImages);
    passes(MY_Punches, input->SuperPunchesF, punchImages);
  }

  // Reads My_TakeDowns, so it must follow GroundMoves.
  TakedownCodes(aiSide);
  if (!aiSide && player2HelathScript) {
    // Each entry can be dereferenced, since SubmissionPass adds only copies that exist and have a
    // Moves component.
    for (eng::GameObject* move : My_Submissions) {
      player2HelathScript->SubmissionImage.push_back(MoveImage("GroundSprites/", *move));
    }
  }
}

// Ids and images grow together, so position n in one belongs to position n in the other; a copy
// without Moves is left out of both. Both build paths reach the same damage: with base 40, level
// factor 2.5 and multiplier 1.02, a template copy already holds 102 and is only negated, while a
// MyFighter copy holds 100 and is multiplied here, giving -102 either way.
void Load_Moves::SpecialPass(const std::vector<eng::GameObject*>& moves, std::vector<int>& ids,
                             std::vector<const eng::Sprite*>* images, bool alreadyMultiplied) {
  std::vector<float>& damage = Player1InputScript->AttackListDmg2;
  for (eng::GameObject* copy : moves) {
    const Moves* m = MoveOf(copy);
    if (!m) continue;
    ids.push_back(m->Attack_Int);
    SetEntry(damage, m->Attack_Int, alreadyMultiplied ? -m->BaseDamage : -(m->BaseDamage * DamageMultiplicator));
    if (images) images->push_back(MoveImage("MoveSprites/", *copy));
  }
}

void Load_Moves::GroundMoves(const std::vector<std::string>& groundList, const FighterStats& f, bool aiSide,
                             float defaultFactor, bool groundStrikesUseLevels) {
  const float statFactor = StatLevelFactor(f);
  for (const std::string& movePath : groundList) {
    const eng::Template* tpl = eng::Resources::Load(movePath);
    if (!tpl) continue;
    // The definition is read from the template first, so entries that fit no branch never become
    // objects in the scene. The branches are tried in order, and a move with several flags is
    // handled by the first that fits.
    std::optional<Moves> def = fighter_templates::ReadRootComponent<Moves>(*tpl);
    if (!def) continue;
    if (def->TakeDownBool) {
      eng::GameObject* copy = CopyMove(*tpl);
      Moves* m = MoveOf(copy);
      if (!m) continue;
      m->BaseDamage *= DamageMultiplicator * LevelFactor(f, *m, defaultFactor);
      My_TakeDowns.push_back(copy);
      if (Player1TackleScript) {
        std::vector<float>& td = Player1TackleScript->TakeDownDamageF;
        // The slots follow the same three names as TakedownCodes, whose codes are one higher.
        // Another takedown name stays in My_TakeDowns but gets neither a slot nor a code.
        const int slot = m->Name == "Slam Takedown"    ? 0
                         : m->Name == "Throw Takedown" ? 1
                         : m->Name == "Trip Takedown"  ? 2
                                                       : -1;
        if (slot >= 0 && slot < static_cast<int>(td.size())) td[static_cast<size_t>(slot)] = m->BaseDamage;
      }
    } else if (def->SubmissionBool && def->Name == "Armbar") {
      // Passes a list of just this path, so each armbar entry is handled once. Other submissions
      // are left to the two passes Build runs afterwards.
      SubmissionPass({movePath}, "Armbar", 1, f, aiSide, defaultFactor);
    } else if (def->GroundPunchesBool) {
      eng::GameObject* copy = CopyMove(*tpl);
      Moves* m = MoveOf(copy);
      if (!m) continue;
      My_GroundPunches.push_back(copy);
      // A player-made fighter's strikes keep their base on the copy; a template fighter's take the
      // stat factor. The per-strike values below are not read by the ground game yet.
      const float factor = groundStrikesUseLevels ? LevelFactor(f, *m, 1.0f) : statFactor;
      // Computed before the copy may be overwritten. With multiplier 1.02, stat factor 1.5 and
      // base 20, the value is 30.6.
      const float value = DamageMultiplicator * factor * m->BaseDamage;
      if (!groundStrikesUseLevels) m->BaseDamage = value;
      if (Tackle* t = Player1TackleScript) {
        if (m->Name == "Ground Elbow Left") t->Damage_LeftElbow = value;
        if (m->Name == "Ground Elbow Right") t->Damage_RightElbow = value;
        if (m->Name == "Left Hammer") t->Damage_LeftGroundHammer = value;
        if (m->Name == "Right Hammer") t->Damage_RightGroundHammer = value;
      }
    }
  }
}

// Collects the submissions of one name. Code must be 1, 2 or 3, because it picks the contest field
// that is written below without a null check. If several entries share the name, each adds its
// code, but the contest keeps the damage of the last.
void Load_Moves::SubmissionPass(const std::vector<std::string>& groundList, const char* name, int code,
                                const FighterStats& f, bool aiSide, float defaultFactor) {
  CornerMiniGame* contest = CornerMiniGame_GO ? CornerMiniGame_GO->GetComponent<CornerMiniGame>() : nullptr;
  for (const std::string& movePath : groundList) {
    const eng::Template* tpl = eng::Resources::Load(movePath);
    if (!tpl) continue;
    std::optional<Moves> def = fighter_templates::ReadRootComponent<Moves>(*tpl);
    if (!def || !def->SubmissionBool || def->Name != name) continue;
    eng::GameObject* copy = CopyMove(*tpl);
    Moves* m = MoveOf(copy);
    if (!m) continue;
    // One sixth of the scaled damage is kept: multiplier 1.02, factor 2.5 and base 60 give 153 / 6
    // = 25.5.
    m->BaseDamage = DamageMultiplicator * LevelFactor(f, *m, defaultFactor) * m->BaseDamage / 6.0f;
    My_Submissions.push_back(copy);
    if (contest) {
      float* field = nullptr;
      if (code == 1) field = aiSide ? &contest->ArmbarDmg_P2 : &contest->ArmbarDmg_P1;
      if (code == 2) field = aiSide ? &contest->KneeBarDmg_P2 : &contest->KneeBarDmg_P1;
      if (code == 3) field = aiSide ? &contest->GuitineDmg_P2 : &contest->GuitineDmg_P1;
      *field = m->BaseDamage;
    }
    if (Player1TackleScript) Player1TackleScript->SubmissionList.push_back(code);
  }
}

// Translates the collected takedowns into codes for the controller, which is looked for on this
// object first and then on the scene object named Controller. Codes are added for both sides,
// images only for the player's side.
void Load_Moves::TakedownCodes(bool aiSide) {
  Controller* controller = GetComponent<Controller>();
  if (!controller) {
    if (eng::GameObject* o = gameObject()->world().Find("Controller")) controller = o->GetComponent<Controller>();
  }
  for (eng::GameObject* copy : My_TakeDowns) {
    const Moves* m = MoveOf(copy);
    if (!m) continue;
    const int code = m->Name == "Slam Takedown"    ? 1
                     : m->Name == "Throw Takedown" ? 2
                     : m->Name == "Trip Takedown"  ? 3
                                                   : 0;
    // An unknown name is skipped before either list is touched, so it leaves no image without a
    // code.
    if (code == 0) continue;
    if (controller) controller->TakeDownList.push_back(code);
    if (!aiSide && player2HelathScript) player2HelathScript->GroundImage.push_back(MoveImage("GroundSprites/", *copy));
  }
}

}  // namespace mma
