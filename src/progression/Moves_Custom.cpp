/*
 * Drives the moves screen: it picks a fighter, draws the fighter's style and move buttons, and
 * sells move levels for gold and styles for silver. Start loads the moves and fighters, then
 * CreatePlayer1 makes one fighter current and redraws through SwipeStyle or
 * Show_Custom_Fighter_Btns, depending on whether that fighter may choose styles. Both end in a
 * quiet press of button 0, which fills the figures. Script_Prefab_Player1, MY_OwnFighters_Bool and
 * StyleCounterInt are shared by nearly all steps and must be set before a redraw. Levels and owned
 * styles live in save files keyed by fighter name; the lists here are only caches.
 */
#include "progression/Moves_Custom.h"

#include <optional>

#include "fighters/FighterAppearance.h"
#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "fighters/Fighting_Styles.h"
#include "fighters/GameKeys.h"
#include "fighters/Moves.h"
#include "fighters/NumberFormat.h"
#include "modes/GameMode.h"
#include "modes/LoadCustomPlayers.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "progression/GlobalExpScript.h"
#include "progression/GlobalGoldScript.h"
#include "progression/PackStore.h"
#include "shell/UI_Sequence.h"

namespace pref = mma::keys::pref;

namespace move_levels {

namespace {
// The fighter name is part of the path, so two fighters hold separate levels for the same move.
std::string LevelPath(const std::string& fighterName, const std::string& moveName) {
  return fighter_record::Path(std::string(mma::keys::save::ALL_MY_MOVES) + fighterName, moveName);
}
}  // namespace

int Level(const std::string& fighterName, const std::string& moveName) {
  const std::string path = LevelPath(fighterName, moveName);
  // Only a restore writes 0; priced and charged as level 1, as a missing tag is.
  const int level = eng::SaveFiles::Exists(path) ? eng::SaveFiles::LoadInt(path) : 1;
  return level < 1 ? 1 : level;
}

void Save(const std::string& fighterName, const std::string& moveName, int level) {
  eng::SaveFiles::Save(LevelPath(fighterName, moveName), level);
}

// Power adds a fixed share, speed adds up to half of that share again at 2000, and the level
// scales the sum. With base 10, power 2000 and speed 2000 the middle factor is 1 + 0.1 + 0.5 =
// 1.6; level 1 then gives about 18.4 and level 10 about 40.
float DamagePreview(float baseDamage, float power, float speed, int level) {
  const float p = power / 2000.0f;
  return baseDamage * (p + 0.1f + speed * (p * 0.5f) / 2000.0f) * (static_cast<float>(level) / 6.666f + 1.0f);
}

// Clinches are told apart by their exact Name. They have no price, level or damage on this screen,
// so a renamed clinch would turn into an upgradable move.
bool IsClinch(const std::string& moveName) { return moveName == "Clinch" || moveName == "Knee Clinch"; }

}  // namespace move_levels

// Each Max bar is where the plain bar arrives at level 10. A combo counts three hits: base damage
// 20 becomes 60, which against a maximum of 120 gives a Max bar of 0.5 and a bar of 0.25 at level
// 5. Stamina and knockout start from half instead of zero: a Max bar of 0.5 goes with 0.275 at
// level 1 and 0.5 at level 10. The three maxima are divisors and must not be zero.
MoveFigures FiguresOf(const Moves& move, int level, float maxDamage, float maxStamina, float maxKnockout) {
  const float b = move.ComboBool ? move.BaseDamage * 3.0f : move.BaseDamage;
  const float e = move.EnergyCost, k = move.KnockoutValue, l = static_cast<float>(level);
  MoveFigures f;
  f.damageBarMax = b / maxDamage;
  f.damageBar = b / maxDamage / 10.0f * l;
  f.staminaBarMax = e / maxStamina;
  f.staminaBar = e * 0.5f / maxStamina + e / maxStamina / 20.0f * l;
  f.knockoutBarMax = k / maxKnockout;
  f.knockoutBar = k * 0.5f / maxKnockout + k / maxKnockout / 20.0f * l;
  f.staminaCost = e * 0.5f + e / maxStamina / 20.0f * l;
  f.knockoutPotential = k * 0.5f + k / maxKnockout / 20.0f * l;
  return f;
}

namespace {

// Shade of the move buttons that are not selected; the selected one is tinted 1.0.
constexpr float kGreyButton = 0.68235296f;

void Fill(eng::Image* bar, float amount) {
  if (bar) bar->SetFillAmount(amount);
}

// Replaces the whole colour, alpha included, so a half transparent image becomes opaque.
void Tint(eng::Image* image, float c) {
  if (image) image->color = eng::Color{c, c, c, 1.0f};
}

// The open tab is bright but cannot be pressed again; the other one is dimmed and can.
void SetTab(eng::GameObject* tab, bool selected) {
  if (!tab) return;
  if (auto* button = tab->GetComponent<eng::Button>()) button->interactable = !selected;
  Tint(tab->GetComponent<eng::Image>(), selected ? 1.0f : 0.5f);
}

// Reads the component straight from the template without putting a copy in the world. A null
// template and one without Moves both give nullopt, so callers need a single check.
std::optional<Moves> MoveOf(const eng::Template* tpl) {
  return tpl ? fighter_templates::ReadRootComponent<Moves>(*tpl) : std::nullopt;
}

// Looked up anew on each use because CreatePlayer1 replaces the model; a stored animator pointer
// would outlive its object.
eng::Animator* PreviewAnimator(eng::GameObject* preview) {
  return preview ? preview->GetComponentInChildren<eng::Animator>(true) : nullptr;
}

// One of these four flags is enough. It decides between the style list with hiring and the fixed
// move list of Show_Custom_Fighter_Btns.
bool HasStyleChoice(const FighterStats& f) {
  return f.Your_Customize_Fighter_LW || f.Your_Customize_Fighter_MW || f.Your_Customize_Fighter_HW ||
         f.Your_Customize_Fighter_Multiplayer;
}

}  // namespace

// Online and offline hires are stored under different prefixes, so a style hired in one mode is
// not owned in the other through its file. Multiplayerbool has to be set before the first call,
// which is why Start sets it first.
std::string Moves_Custom::StyleFile(const std::string& fighterName) const {
  return std::string(Multiplayerbool ? std::string_view(mma::keys::save::ALL_MY_COACHES_Multiplayer)
                                     : std::string_view(mma::keys::save::ALL_MY_COACHES)) +
         fighterName;
}

// Null stands for an index out of range, an empty slot and an object without the component alike.
Fighting_Styles* Moves_Custom::StyleAt(int index) const {
  if (index < 0 || index >= static_cast<int>(AllStyles.size())) return nullptr;
  eng::GameObject* o = AllStyles[static_cast<std::size_t>(index)];
  return o ? o->GetComponent<Fighting_Styles>() : nullptr;
}

void Moves_Custom::Start() {
  Multiplayerbool = game_mode::Read() == "Multiplayer";
  const bool online = Multiplayerbool;
  All_Moves.clear();
  All_Move_Images.clear();
  for (const eng::Template* tpl : eng::Resources::LoadAll("MovesPrefab")) {
    const std::optional<Moves> m = MoveOf(tpl);
    // Offline, moves with Attack_Int up to 12 are left out: 12 is dropped, 13 stays. Online keeps
    // them all. The picture is pushed right after its move, so both lists share one index.
    if (!m || (!online && m->Attack_Int <= 12)) continue;
    All_Moves.push_back(tpl);
    All_Move_Images.push_back(eng::Sprites::Find("MoveSprites/" + tpl->name()));
  }

  eng::World& world = gameObject()->world();
  if (online) {
    const eng::Template* tpl = fighter_templates::LoadNamed("Fighters", fighter_record::kMyMultiplayer);
    eng::GameObject* copy = tpl ? world.Instantiate(*tpl, transform().position(), transform().rotation()) : nullptr;
    if (copy) {
      if (FighterStats* f = copy->GetComponent<FighterStats>()) {
        // The saved record must be on the copy before CreatePlayer1, which reads the name, height,
        // style and weight from it.
        fighter_record::Read(*f, fighter_record::kMyMultiplayer, fighter_record::kMoveScreen);
        AllAvaibleFighters = {copy};
        CreatePlayer1(copy, Player1GO);
      }
    }
  } else {
    AllAvaibleFighters.clear();
    // The list is taken as it stands now, so LoadCustomPlayers on this object must have filled it
    // before this Start runs.
    if (const auto* loader = GetComponent<LoadCustomPlayers>()) AllAvaibleFighters = loader->All_MY_Avaible_CustomFighters;
    for (eng::GameObject* copy : AllAvaibleFighters) {
      FighterStats* f = copy ? copy->GetComponent<FighterStats>() : nullptr;
      if (!f) continue;
      f->Weight_Classes();
      // Lightweights and middleweights share this one list, the only one the player swipes go
      // through. WeightClassString is read after Weight_Classes() has run on the same fighter.
      if (f->QuickFight && (f->WeightClassString == "Lightweight" || f->WeightClassString == "Middleweight")) {
        Light_Weight_list.push_back(copy);
      }
    }
    if (Light_Weight_list.size() == 1) {
      Show(SwipePlayerBtnL, false);
      Show(SwipePlayerBtnR, false);
    }
    // Has to be read before CreatePlayer1, which overwrites this preference with the fighter it
    // shows.
    const std::string career = eng::Prefs::GetString(pref::Current_Career_Fighter);
    const std::optional<FighterStats> tpl = career.empty() ? std::nullopt : fighter_templates::ReadFighter(career);
    int shown = -1;
    for (std::size_t i = 0; tpl && i < Light_Weight_list.size(); ++i) {
      // Only objects with a FighterStats were put in the list, so the result is used without a
      // null check. The first fighter of that name wins.
      if (Light_Weight_list[i]->GetComponent<FighterStats>()->Name == tpl->Name) {
        shown = static_cast<int>(i);
        break;
      }
    }
    // The last chosen fighter opens the screen if still in the list, otherwise the first one does.
    // An empty list shows nobody.
    if (shown >= 0) {
      ++Career_Fist_Time_Int;
      Player1Counter = shown;
      CreatePlayer1(Light_Weight_list[static_cast<std::size_t>(shown)], Player1GO);
      ChangeWeightClass(0);
    } else if (!Light_Weight_list.empty()) {
      Player1Counter = 0;
      CreatePlayer1(Light_Weight_list.front(), Player1GO);
    }
  }
  // Repeated here so that the styles and levels are also filled in when no fighter could be shown:
  // the styles are then locked and the levels are 1.
  RefreshOwnership();
  RefillLevels();
}

// A style counts as owned only for a shown fighter with style choice, and then if it is available
// from the start or its hire file exists. MY_OwnFighters_Bool must therefore be up to date before
// the call.
void Moves_Custom::RefreshOwnership() {
  const FighterStats* f = Script_Prefab_Player1;
  for (std::size_t i = 0; i < AllStyles.size(); ++i) {
    Fighting_Styles* style = StyleAt(static_cast<int>(i));
    if (!style) continue;
    const std::string& name = AllStyles[i]->name;
    const bool owned = f && MY_OwnFighters_Bool &&
                       (style->AvaibleOnStart || eng::SaveFiles::Exists(mma::keys::Path(StyleFile(f->Name), name)));
    style->Unlocked = owned;
    if (!MY_OwnFighters_Bool) continue;
    eng::Log::Info(owned ? name : "Not owned: " + name);
  }
}

// Keeps All_Moves_Level_int at the length and order of All_Moves, which the drawing code relies on
// when it uses one index for both. The level belongs to the move's Name, while the pictures go by
// the template name.
void Moves_Custom::RefillLevels() {
  All_Moves_Level_int.clear();
  const FighterStats* f = Script_Prefab_Player1;
  for (const eng::Template* tpl : All_Moves) {
    const std::optional<Moves> m = MoveOf(tpl);
    All_Moves_Level_int.push_back(f && m ? move_levels::Level(f->Name, m->Name) : 1);
  }
}

// Buttons without a text are skipped, so callers may count past the end of the layout's list.
void Moves_Custom::SetLevelText(int button, const std::string& text) {
  if (button >= 0 && button < static_cast<int>(All_Moves_LevelText.size())) {
    Show(All_Moves_LevelText[static_cast<std::size_t>(button)], text);
  }
}

void Moves_Custom::SetButtonPicture(int button, const std::string& moveTemplateName) {
  if (button < 0 || button >= static_cast<int>(All_StandUp_Btns.size())) return;
  eng::Image* image = All_StandUp_Btns[static_cast<std::size_t>(button)];
  if (!image) return;
  image->sprite = eng::Sprites::Find("MoveSprites/" + moveTemplateName);
  // The caption names the move where the picture has no art to show it.
  if (eng::GameObject* label = eng::FindDeepChild(*image->gameObject(), "Label")) {
    if (auto* caption = label->GetComponent<eng::Text>()) caption->text = moveTemplateName;
  }
}

// Makes a fighter current and rebuilds the screen around it. A null object or one without
// FighterStats leaves the present fighter in place.
void Moves_Custom::CreatePlayer1(eng::GameObject* fighter, eng::GameObject* holder) {
  FighterStats* f = fighter ? fighter->GetComponent<FighterStats>() : nullptr;
  if (!f) return;
  // Set before everything else because RefreshOwnership, RefillLevels and both redraw paths read
  // the fighter from here.
  Script_Prefab_Player1 = f;
  eng::Prefs::SetString(pref::Current_Career_Fighter, f->Name);
  // The holder stands in the scene at the height of the model: 182.5 cm is scale 1.
  const float height = static_cast<float>(f->Height) / 182.5f;
  // A height of 146 gives 0.8 on all three axes, which keeps the proportions.
  if (holder) holder->transform().localScale = eng::Vec3{height, height, height};

  Show(Player1Country, f->CountryName);
  Show(Player1Name, f->ShownName);
  Show(Player1SurName, f->Surname);
  if (Player1FlagImage) Player1FlagImage->SetSprite("Flags/" + f->CountryName);
  f->Fighting_Style();
  f->Weight_Classes();
  if (Player1WeightClassImage) Player1WeightClassImage->SetSprite("Weights/" + f->WeightClassString);
  f->CalcAvaiblePunches();

  if (HasStyleChoice(*f)) {
    // Goes before RefreshOwnership, which would mark each style as not owned while this is false.
    MY_OwnFighters_Bool = true;
    Show(Swipe_StyleBtnL, true);
    Show(Swipe_StyleBtnR, true);
    const std::string saved = eng::SaveFiles::LoadString(fighter_record::Path(f->Name, "fightingStyle"));
    RefreshOwnership();
    for (std::size_t i = 0; i < AllStyles.size(); ++i) {
      if (const Fighting_Styles* s = StyleAt(static_cast<int>(i)); s && s->FightingStyle == saved) {
        // Set one too far on purpose, because SwipeStyle(-1) below steps back and draws. A saved
        // style at index 3 gives 4, then 3; the last of 8 gives 8, then 7, with no wrap.
        StyleCounterInt = static_cast<int>(i) + 1;
      }
    }
    Show(Player1Style, saved);
    Show(Fighting_Style_Text, saved);
    SwipeStyle(-1);
    // Any value but 0 makes both player swipes return at once; online there is only this one
    // fighter.
    if (Multiplayerbool) WeightClass_Counter = 1;
  } else {
    // No style choice: the styles are locked, the hiring controls disappear, and the buttons come
    // from the fighter's own punch and kick lists.
    MY_OwnFighters_Bool = false;
    for (std::size_t i = 0; i < AllStyles.size(); ++i) {
      if (Fighting_Styles* s = StyleAt(static_cast<int>(i))) s->Unlocked = false;
    }
    Show(ShowUnlockBorderGO, false);
    Show(Bloacked_BorderGO, false);
    Show(GOld_Price_GeneralGO, false);
    Show(HiredBtnGO, false);
    Show(Swipe_StyleBtnL, false);
    Show(Swipe_StyleBtnR, false);
    Show(Player1Style, f->FightinStyle_String);
    Show_Custom_Fighter_Btns();
  }

  f->Weight_Classes();
  eng::World& world = gameObject()->world();
  // The old model goes before its successor is made; otherwise each swipe would leave one more
  // model behind.
  if (PreviousPlayer1GO) world.Destroy(PreviousPlayer1GO);
  PreviousPlayer1GO = SpawnPreviewModel(*f, holder, appearance::MovesScreen(), "NewBoxerAC 1");
  if (eng::Animator* animator = PreviewAnimator(PreviousPlayer1GO)) {
    animator->SetEnabled(true);
    animator->SetFloat("IdleFloat", 1.0f);
  }
  if (holder) {
    if (auto* anchor = holder->GetComponent<eng::Animator>()) anchor->Rebind();
  }
}

// Moves by step through the styles and redraws. A fighter without style choice has nothing to step
// through and gets the fixed list redrawn.
void Moves_Custom::SwipeStyle(int step) {
  if (!MY_OwnFighters_Bool) {
    Show_Custom_Fighter_Btns();
    return;
  }
  const int count = static_cast<int>(AllStyles.size());
  if (count == 0 || !Script_Prefab_Player1) return;
  Do_Not_Perform_The_Move = true;
  StyleCounterInt += step;
  // Stepping off one end lands on the other: with 8 styles, -1 becomes 7 and 8 becomes 0.
  if (StyleCounterInt < 0) StyleCounterInt = count - 1;
  if (StyleCounterInt >= count) StyleCounterInt = 0;
  // Hidden first because styles differ in length; only the buttons with an entry in this style's
  // list are switched on again below.
  for (eng::Image* button : All_StandUp_Btns) {
    if (button) button->gameObject()->SetActive(false);
  }
  Fighting_Styles* style = StyleAt(StyleCounterInt);
  if (!style) return;
  FighterStats& f = *Script_Prefab_Player1;
  // Merely swiping to an owned style puts it to use: it is saved at once, with no confirming
  // press.
  if (style->Unlocked) {
    Show(Bloacked_BorderGO, false);
    Show(ShowUnlockBorderGO, false);
    Show(GOld_Price_GeneralGO, false);
    Show(HiredBtnGO, false);
    eng::SaveFiles::Save(fighter_record::Path(f.Name, "fightingStyle"), style->FightingStyle);
    // From index 8 on the enum keeps its earlier value. The saved string still names the style,
    // and CreatePlayer1 restores the selection from that string.
    if (StyleCounterInt <= 7) f.fightingStyle = static_cast<FightingStyle>(StyleCounterInt);
    eng::SaveFiles::Save(fighter_record::Path(f.Name, "fightingStyleInt"), static_cast<int>(f.fightingStyle));
  } else {
    Show(ShowUnlockBorderGO, true);
    if (ShowUnlockBorderGO && static_cast<std::size_t>(StyleCounterInt) < ALL_Styles_Images.size()) {
      if (auto* image = ShowUnlockBorderGO->GetComponent<eng::Image>()) {
        image->sprite = ALL_Styles_Images[static_cast<std::size_t>(StyleCounterInt)];
      }
    }
    // The price is in silver in spite of the field's name; Buy_New_Style checks it against the
    // silver balance.
    Show(GoldPriceText, std::to_string(style->SilverPrice));
    Show(Bloacked_BorderGO, true);
    Show(GOld_Price_GeneralGO, true);
    if (Hired_Sequence) {
      // Sets the stamp of an earlier hire back and hides it, so that it does not lie over another
      // locked style.
      if (auto* stamp = Hired_Sequence->GetComponent<eng::Animator>()) stamp->Play("New State");
      Hired_Sequence->SetActive(false);
    }
    Show(HiredBtnGO, true);
  }
  RefillLevels();
  for (std::size_t i = 0; i < style->Standup_List.size(); ++i) {
    const int button = static_cast<int>(i);
    if (i < All_StandUp_Btns.size() && All_StandUp_Btns[i]) All_StandUp_Btns[i]->gameObject()->SetActive(true);
    for (std::size_t m = 0; m < All_Moves.size(); ++m) {
      // Style lists name their moves by template path. The position in the list is the button
      // number, which MoveAt uses again to find the pressed move.
      if (All_Moves[m]->path() != style->Standup_List[i]) continue;
      SetLevelText(button, std::to_string(All_Moves_Level_int[m]));
      SetButtonPicture(button, All_Moves[m]->name());
      const std::optional<Moves> move = MoveOf(All_Moves[m]);
      // A clinch has no levels, so the number written just above is blanked when it closes the
      // list.
      if (i + 1 == style->Standup_List.size() && move && move_levels::IsClinch(move->Name)) SetLevelText(button, "");
    }
  }
  Show(Fighting_Style_Text, style->FightingStyle);
  Show(Player1Style, style->FightingStyle);
  if (eng::Animator* animator = PreviewAnimator(PreviousPlayer1GO)) {
    animator->SetFloat("IdleFloat", static_cast<float>(style->idleStyle));
  }
  SelectQuietly();
}

// Builds the move list of a fighter without style choice. The position in All_CustomStyles is the
// button number, the link MoveAt depends on.
void Moves_Custom::Show_Custom_Fighter_Btns() {
  All_CustomStyles.clear();
  CounterInt = 0;
  RefillLevels();
  FighterStats* f = Script_Prefab_Player1;
  if (!f) return;
  const auto append = [&](const std::vector<std::int32_t>& ids) {
    // The order follows All_Moves and not the ids: for ids {30, 20}, a move 20 loaded earlier
    // comes first. An id listed twice gives two buttons.
    for (std::size_t m = 0; m < All_Moves.size(); ++m) {
      const std::optional<Moves> move = MoveOf(All_Moves[m]);
      if (!move) continue;
      for (const int id : ids) {
        if (id != move->Attack_Int) continue;
        All_CustomStyles.push_back(All_Moves[m]);
        SetLevelText(CounterInt, std::to_string(All_Moves_Level_int[m]));
        SetButtonPicture(CounterInt, All_Moves[m]->name());
        ++CounterInt;
      }
    }
  };
  // Punches come before kicks because of the order of these two calls; CounterInt runs on from one
  // to the next.
  append(f->SuperPunchesList);
  append(f->SuperKicksList);

  // The clinch of the fighter's style: entry 0 "Knee Clinch" or entry 1 "Clinch" of the loaded list.
  f->Fighting_Style();
  struct Row {
    const char* style;
    int move;
  };
  static constexpr Row kClinchRows[] = {{"K1", 0},         {"KICKBOXING", 0},          {"KICKBOXING BRAWL", 0},
                                        {"KICKBOXING ORIGINS", 0}, {"KORVATH", 1},     {"KORVATH EXTREME", 1},
                                        {"KORVATH ORIGINS", 1},    {"KORVATH TRADITIONAL", 1}, {"WUSHU", 1},
                                        {"CAPOEIRA", 1}};
  // The row's number is a position in All_Moves, so it depends on the load order and on the filter
  // in Start. The style names are distinct, so at most one row matches; that is why CounterInt is
  // not advanced here. A style outside the table adds no clinch.
  for (const Row& row : kClinchRows) {
    if (f->FightinStyle_String != row.style || static_cast<std::size_t>(row.move) >= All_Moves.size()) continue;
    All_CustomStyles.push_back(All_Moves[static_cast<std::size_t>(row.move)]);
    SetLevelText(CounterInt, "");
    SetButtonPicture(CounterInt, All_Moves[static_cast<std::size_t>(row.move)]->name());
  }

  for (eng::Image* button : All_StandUp_Btns) {
    if (button) button->gameObject()->SetActive(false);
  }
  // The last button stays hidden for these fighters: with 10 buttons at most 9 entries show. The
  // test for an empty list keeps the unsigned subtraction from wrapping to a huge number.
  const std::size_t shown = All_StandUp_Btns.empty() ? 0 : All_StandUp_Btns.size() - 1;
  for (std::size_t k = 0; k < All_CustomStyles.size() && k < shown; ++k) {
    if (All_StandUp_Btns[k]) All_StandUp_Btns[k]->gameObject()->SetActive(true);
  }
  Show(Fighting_Style_Text, f->FightinStyle_String);
  Show(Player1Style, f->FightinStyle_String);
  SelectQuietly();
}

// Selects the first move as if pressed, but the flag keeps the model from performing the attack.
// Redraws use it so that only a real press starts the animation.
void Moves_Custom::SelectQuietly() {
  Do_Not_Perform_The_Move = true;
  Move_StandUp_Btn_Pressed(0);
}

// Turns a button number into its move, from the style's list or from All_CustomStyles. Null means
// that the button has no entry, which MoveOf passes on as nullopt.
const eng::Template* Moves_Custom::MoveAt(int button) const {
  if (button < 0) return nullptr;
  const auto i = static_cast<std::size_t>(button);
  if (MY_OwnFighters_Bool) {
    const Fighting_Styles* style = StyleAt(StyleCounterInt);
    if (!style || i >= style->Standup_List.size()) return nullptr;
    for (const eng::Template* tpl : All_Moves) {
      if (tpl->path() == style->Standup_List[i]) return tpl;
    }
    // Reaches listed moves that Start filtered out of All_Moves, such as one with Attack_Int 12
    // offline.
    return eng::Resources::Load(style->Standup_List[i]);
  }
  return i < All_CustomStyles.size() ? All_CustomStyles[i] : nullptr;
}

// Exactly one of the two is shown, the upgrade button or the maximum mark.
void Moves_Custom::ShowUpgrade(bool belowMax) {
  Show(UpgradeBtnGO, belowMax);
  Show(Max_Upgrade_GO, !belowMax);
}

// Redraws the details of one move. It needs a current fighter, which both callers check, and
// Selected_StandupBtn already set, since the level text goes to that button.
void Moves_Custom::ShowFigures(const Moves& move, int level) {
  const FighterStats& f = *Script_Prefab_Player1;
  const float damage = move_levels::DamagePreview(move.BaseDamage, f.Power, f.Speed, level);
  eng::Log::Info("Base Damage is " + FormatWhole(damage));
  if (move_levels::IsClinch(move.Name)) {
    Show(Base_Damage_Text, "");
    Show(Combo_Mark_Text, "");
    SetLevelText(Selected_StandupBtn, "");
    Show(UpgradeBtnGO, false);
    Show(Clinch_Btn_GO, true);
    Show(Max_Upgrade_GO, false);
  } else {
    Show(Clinch_Btn_GO, false);
    // Shown whatever the level, so callers have to follow up with ShowUpgrade for the maximum mark
    // to appear.
    Show(UpgradeBtnGO, true);
    Show(Base_Damage_Text, FormatWhole(damage));
    // The number beside this mark is the damage of a single hit; the damage bars already contain
    // the factor of three.
    Show(Combo_Mark_Text, move.ComboBool ? "x3" : "");
    SetLevelText(Selected_StandupBtn, std::to_string(level));
  }
  Show(Move_Name_Text, move.Name);
  const MoveFigures fig = FiguresOf(move, level, Max_Base_Damage, Max_Base_StaminaCost, Max_KnockoutValueF);
  Fill(DamageBarMax, fig.damageBarMax);
  Fill(DamageBar, fig.damageBar);
  Fill(StaminaBarMax, fig.staminaBarMax);
  Fill(StaminaBar, fig.staminaBar);
  Fill(KnockoutBarMax, fig.knockoutBarMax);
  Fill(KnockoutBar, fig.knockoutBar);
  Show(StaminaCostText, FormatWhole(fig.staminaCost));
  Show(KnockoutPotentialText, FormatWhole(fig.knockoutPotential));
}

// Handles real presses and those from SelectQuietly: it selects the move, plays it unless told not
// to, and redraws level, price and figures.
void Moves_Custom::Move_StandUp_Btn_Pressed(int ButtonInt) {
  const std::optional<Moves> move = MoveOf(MoveAt(ButtonInt));
  if (!move || !Script_Prefab_Player1) {
    // The flag is used up even when there is no move, otherwise the next real press would stay
    // without its animation.
    Do_Not_Perform_The_Move = false;
    return;
  }
  Selected_StandupBtn = ButtonInt;
  // All are greyed first and the pressed one is lit at the end, so the previous selection needs no
  // tracking.
  for (eng::Image* button : All_StandUp_Btns) Tint(button, kGreyButton);
  if (Do_Not_Perform_The_Move) {
    Do_Not_Perform_The_Move = false;
  } else if (eng::Animator* animator = PreviewAnimator(PreviousPlayer1GO)) {
    animator->SetInteger("Attack", move->Attack_Int);
    StartRoutine("Stop_Animation", Stop_Animation());
  }
  load_Level_Move_Int = move_levels::Level(Script_Prefab_Player1->Name, move->Name);
  // The price grows with the present level: level 1 costs 20 gold and level 3 costs 60.
  Show(GoldPrice_Move, std::to_string(load_Level_Move_Int * 20));
  ShowFigures(*move, load_Level_Move_Int);
  if (static_cast<std::size_t>(ButtonInt) < All_StandUp_Btns.size()) {
    Tint(All_StandUp_Btns[static_cast<std::size_t>(ButtonInt)], 1.0f);
  }
  // Skipped for a clinch, because ShowFigures has hidden both the button and the maximum mark and
  // this would bring one back.
  if (!move_levels::IsClinch(move->Name)) ShowUpgrade(load_Level_Move_Int < move_levels::kMaxLevel);
}

// Sells one level of the selected move. Nothing is charged until the move, the balance and the
// maximum have been checked; while the ground tab is open the call does nothing.
void Moves_Custom::UpgradeMove() {
  if (GroundBool || !Script_Prefab_Player1) return;
  const std::optional<Moves> move = MoveOf(MoveAt(Selected_StandupBtn));
  if (!move) return;
  const FighterStats& f = *Script_Prefab_Player1;
  const int gold = eng::Prefs::GetInt(GlobalGoldScript::kKey);
  // Read from the save again instead of from load_Level_Move_Int, so the charge rests on the
  // stored level.
  int level = move_levels::Level(f.Name, move->Name);
  if (move_levels::IsClinch(move->Name) || gold < level * 20 || level >= move_levels::kMaxLevel) {
    if (MY_OwnFighters_Bool && level >= move_levels::kMaxLevel) ShowUpgrade(false);
    pack_store::PlayDeny(BeepSoundGO);
    return;
  }
  // The price is that of the level being left: with 100 gold at level 3, 60 is paid and 40
  // remains. The move becomes level 4 and the next price reads 80.
  eng::Prefs::SetInt(GlobalGoldScript::kKey, gold - level * 20);
  if (GlobalGold_GO) {
    // The reduced balance is already stored, so the counter gets 0 instead of the price.
    if (auto* counter = GlobalGold_GO->GetComponent<GlobalGoldScript>()) counter->CalcGold(0);
  }
  StartRoutine("MovesSequence", MovesSequence(0.0f));
  ++level;
  load_Level_Move_Int = level;
  Show(GoldPrice_Move, std::to_string(level * 20));
  move_levels::Save(f.Name, move->Name, level);

  ShowFigures(*move, level);
  ShowUpgrade(level <= 9);  // after the redraw, which shows the upgrade button of any move
  if (static_cast<std::size_t>(Selected_StandupBtn) < AllBtns_Sequences.size()) {
    if (eng::GameObject* seq = AllBtns_Sequences[static_cast<std::size_t>(Selected_StandupBtn)]) {
      seq->SetActive(true);
      if (auto* frames = seq->GetComponent<UI_Sequence>()) frames->BlizzardFunc();
    }
  }
  // Brings the cached levels in line with the save. Templates with the same Name share one saved
  // level, so the loop does not stop at the first match.
  for (std::size_t m = 0; m < All_Moves.size() && m < All_Moves_Level_int.size(); ++m) {
    const std::optional<Moves> loaded = MoveOf(All_Moves[m]);
    if (loaded && loaded->Name == move->Name) All_Moves_Level_int[m] = level;
  }
  SetLevelText(Selected_StandupBtn, std::to_string(level));
  pack_store::PlayOwn(*this);
  eng::Prefs::SetInt(pref::ChangedData, 1);
}

// Hires the style on display for silver and puts it to use at once. A balance equal to the price
// is enough.
void Moves_Custom::Buy_New_Style() {
  Fighting_Styles* style = StyleAt(StyleCounterInt);
  // Nobody shown, a fighter without style choice, or a style already owned: nothing to hire.
  if (!style || !Script_Prefab_Player1 || !MY_OwnFighters_Bool || style->Unlocked) return;
  const int silver = eng::Prefs::GetInt(GlobalExpScript::kKey);
  if (silver < style->SilverPrice) {
    pack_store::PlayDeny(BeepSoundGO);
    return;
  }
  Show(GOld_Price_GeneralGO, false);
  if (Hired_Sequence) {
    // Switched on before Play, the reverse of the order in SwipeStyle, so that the stamp animation
    // starts on an active object.
    Hired_Sequence->SetActive(true);
    if (auto* stamp = Hired_Sequence->GetComponent<eng::Animator>()) stamp->Play("StamAnimation");
  }
  Show(HiredBtnGO, false);
  Show(Bloacked_BorderGO, false);
  eng::Prefs::SetInt(GlobalExpScript::kKey, silver - style->SilverPrice);
  if (GlobalSilverGo) {
    if (auto* counter = GlobalSilverGo->GetComponent<GlobalExpScript>()) counter->CalcSilver(0);
  }
  pack_store::PlayOwn(*this);
  StartRoutine("MovesSequence", MovesSequence(0.0f));

  FighterStats& f = *Script_Prefab_Player1;
  const std::string& name = AllStyles[static_cast<std::size_t>(StyleCounterInt)]->name;
  // The existence of this file is what RefreshOwnership tests; the name written into it is not
  // read back here.
  eng::SaveFiles::Save(mma::keys::Path(StyleFile(f.Name), name), name);
  eng::Log::Info("Save: " + name);
  eng::SaveFiles::Save(fighter_record::Path(f.Name, "fightingStyle"), style->FightingStyle);
  if (StyleCounterInt <= 7) f.fightingStyle = static_cast<FightingStyle>(StyleCounterInt);
  eng::SaveFiles::Save(fighter_record::Path(f.Name, "fightingStyleInt"), static_cast<int>(f.fightingStyle));
  // Must follow the save, because it looks for the new file. It sets Unlocked, which makes a
  // second press return before paying again.
  RefreshOwnership();
  eng::Prefs::SetInt(pref::ChangedData, 1);
}

// GroundBool also stops UpgradeMove and the quiet reselection after a swipe, since both work on
// the stand-up buttons.
void Moves_Custom::ActivateGround() {
  GroundBool = true;
  Show(StandupMovesGO, false);
  Show(Clinch_Btn_GO, false);
  SetTab(GroundBtnGO, true);
  SetTab(StandupBtnGO, false);
}

void Moves_Custom::ActivateStandup() {
  GroundBool = false;
  Show(GroundMovesGO, false);
  Show(StandupMovesGO, true);
  SetTab(GroundBtnGO, false);
  SetTab(StandupBtnGO, true);
}

// Goes back one fighter, from the first to the last: with three fighters, 0 becomes 2. Works only
// while weight class 0 is selected.
void Moves_Custom::Player1SwipeL() {
  if (WeightClass_Counter != 0 || Light_Weight_list.empty()) return;
  if (--Player1Counter < 0) Player1Counter = static_cast<int>(Light_Weight_list.size()) - 1;
  Do_Not_Perform_The_Move = true;
  CreatePlayer1(Light_Weight_list[static_cast<std::size_t>(Player1Counter)], Player1GO);
  if (!GroundBool) SelectQuietly();
}

// The mirror of Player1SwipeL: with three fighters, 2 becomes 3 and wraps to 0.
void Moves_Custom::Player1SwipeR() {
  if (WeightClass_Counter != 0 || Light_Weight_list.empty()) return;
  if (++Player1Counter >= static_cast<int>(Light_Weight_list.size())) Player1Counter = 0;
  Do_Not_Perform_The_Move = true;
  CreatePlayer1(Light_Weight_list[static_cast<std::size_t>(Player1Counter)], Player1GO);
  if (!GroundBool) SelectQuietly();
}

// Lights the chosen class and reselects the first move; the fighter list stays the same. A class
// other than 0 switches off the player swipes.
void Moves_Custom::ChangeWeightClass(int Weight_C_Counter) {
  WeightClass_Counter = Weight_C_Counter;
  for (std::size_t i = 0; i < Weight_Clasees_image.size(); ++i) {
    Tint(Weight_Clasees_image[i], static_cast<int>(i) == Weight_C_Counter ? 1.0f : 0.5f);
  }
  Do_Not_Perform_The_Move = true;
  if (!GroundBool) SelectQuietly();
}

// Shows the effect for one second after the given delay. Both purchases pass 0.
eng::Routine Moves_Custom::MovesSequence(float waitTime) {
  co_await eng::Wait::Seconds(waitTime);
  Show(movesSEQ, true);
  co_await eng::Wait::Seconds(1.0f);
  Show(movesSEQ, false);
}

eng::Routine Moves_Custom::Stop_Animation() {
  co_await eng::Wait::Seconds(0.65f);
  eng::Log::Info("RESET");
  // The model is looked up after the wait, because a swipe within these 0.65 seconds may have
  // replaced the one that started the attack. Setting Attack to 0 ends the move asked for by the
  // press.
  if (eng::Animator* animator = PreviewAnimator(PreviousPlayer1GO)) animator->SetInteger("Attack", 0);
}

// Each string repeats its member's name, so a renamed member needs its string considered too.
// Lists that Start builds, such as All_Moves and Light_Weight_list, are not registered.
MMA_REGISTER_COMPONENT(Moves_Custom) {
  b.Field("AllStyles", &Moves_Custom::AllStyles)
      .Field("ALL_Styles_Images", &Moves_Custom::ALL_Styles_Images)
      .Field("StyleCounterInt", &Moves_Custom::StyleCounterInt)
      .Field("All_StandUp_Btns", &Moves_Custom::All_StandUp_Btns)
      .Field("All_Moves_LevelText", &Moves_Custom::All_Moves_LevelText)
      .Field("AllBtns_Sequences", &Moves_Custom::AllBtns_Sequences)
      .Field("Max_Base_Damage", &Moves_Custom::Max_Base_Damage)
      .Field("Max_Base_StaminaCost", &Moves_Custom::Max_Base_StaminaCost)
      .Field("Max_KnockoutValueF", &Moves_Custom::Max_KnockoutValueF)
      .Field("Player1GO", &Moves_Custom::Player1GO)
      .Field("Player1Name", &Moves_Custom::Player1Name)
      .Field("Player1SurName", &Moves_Custom::Player1SurName)
      .Field("Player1Country", &Moves_Custom::Player1Country)
      .Field("Player1Style", &Moves_Custom::Player1Style)
      .Field("Player1FlagImage", &Moves_Custom::Player1FlagImage)
      .Field("Player1WeightClassImage", &Moves_Custom::Player1WeightClassImage)
      .Field("Weight_Clasees_image", &Moves_Custom::Weight_Clasees_image)
      .Field("Fighting_Style_Text", &Moves_Custom::Fighting_Style_Text)
      .Field("Move_Name_Text", &Moves_Custom::Move_Name_Text)
      .Field("Base_Damage_Text", &Moves_Custom::Base_Damage_Text)
      .Field("Combo_Mark_Text", &Moves_Custom::Combo_Mark_Text)
      .Field("StaminaCostText", &Moves_Custom::StaminaCostText)
      .Field("KnockoutPotentialText", &Moves_Custom::KnockoutPotentialText)
      .Field("GoldPrice_Move", &Moves_Custom::GoldPrice_Move)
      .Field("DamageBar", &Moves_Custom::DamageBar)
      .Field("DamageBarMax", &Moves_Custom::DamageBarMax)
      .Field("StaminaBar", &Moves_Custom::StaminaBar)
      .Field("StaminaBarMax", &Moves_Custom::StaminaBarMax)
      .Field("KnockoutBar", &Moves_Custom::KnockoutBar)
      .Field("KnockoutBarMax", &Moves_Custom::KnockoutBarMax)
      .Field("UpgradeBtnGO", &Moves_Custom::UpgradeBtnGO)
      .Field("Max_Upgrade_GO", &Moves_Custom::Max_Upgrade_GO)
      .Field("Clinch_Btn_GO", &Moves_Custom::Clinch_Btn_GO)
      .Field("ShowUnlockBorderGO", &Moves_Custom::ShowUnlockBorderGO)
      .Field("Bloacked_BorderGO", &Moves_Custom::Bloacked_BorderGO)
      .Field("GOld_Price_GeneralGO", &Moves_Custom::GOld_Price_GeneralGO)
      .Field("GoldPriceText", &Moves_Custom::GoldPriceText)
      .Field("Hired_Sequence", &Moves_Custom::Hired_Sequence)
      .Field("HiredBtnGO", &Moves_Custom::HiredBtnGO)
      .Field("movesSEQ", &Moves_Custom::movesSEQ)
      .Field("SwipePlayerBtnL", &Moves_Custom::SwipePlayerBtnL)
      .Field("SwipePlayerBtnR", &Moves_Custom::SwipePlayerBtnR)
      .Field("Swipe_StyleBtnL", &Moves_Custom::Swipe_StyleBtnL)
      .Field("Swipe_StyleBtnR", &Moves_Custom::Swipe_StyleBtnR)
      .Field("GroundBtnGO", &Moves_Custom::GroundBtnGO)
      .Field("StandupBtnGO", &Moves_Custom::StandupBtnGO)
      .Field("GroundMovesGO", &Moves_Custom::GroundMovesGO)
      .Field("StandupMovesGO", &Moves_Custom::StandupMovesGO)
      .Field("GlobalGold_GO", &Moves_Custom::GlobalGold_GO)
      .Field("GlobalSilverGo", &Moves_Custom::GlobalSilverGo)
      .Field("BeepSoundGO", &Moves_Custom::BeepSoundGO);
  // Move_StandUp_Btn_Pressed and ChangeWeightClass take an index counted from 0, in the order of
  // All_StandUp_Btns and Weight_Clasees_image.
  b.Method("Player1SwipeL", &Moves_Custom::Player1SwipeL)
      .Method("Player1SwipeR", &Moves_Custom::Player1SwipeR)
      .Method("SwipeStyleL", &Moves_Custom::SwipeStyleL)
      .Method("SwipeStyleR", &Moves_Custom::SwipeStyleR)
      .Method("Buy_New_Style", &Moves_Custom::Buy_New_Style)
      .Method("Move_StandUp_Btn_Pressed", &Moves_Custom::Move_StandUp_Btn_Pressed)
      .Method("UpgradeMove", &Moves_Custom::UpgradeMove)
      .Method("ActivateGround", &Moves_Custom::ActivateGround)
      .Method("ActivateStandup", &Moves_Custom::ActivateStandup)
      .Method("ChangeWeightClass", &Moves_Custom::ChangeWeightClass);
}
