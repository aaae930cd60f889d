/*
 * Shows the details of one ground move of the current style for the career fighter. Start loads
 * the fighter's template; each button press then finds the move through the style object, reads
 * its stored level and fills in price, damage, name and level. The selected button and its level
 * stay in fields after the press.
 */
#include "progression/GroundMoves.h"

#include <optional>
#include <string>

#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "fighters/Fighting_Styles.h"
#include "fighters/GameKeys.h"
#include "fighters/Moves.h"
#include "fighters/NumberFormat.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "progression/Moves_Custom.h"

namespace {

// Sets an equal grey at full opacity; 1.0 shows the image in its own colours.
void Tint(eng::Image* image, float c) {
  if (image) image->color = eng::Color{c, c, c, 1.0f};
}

}  // namespace

void GroundMoves::Start() {
  // The template, not the record: the preview shows the template's own Power and Speed.
  template_.reset();
  const std::string career = eng::Prefs::GetString(mma::keys::pref::Current_Career_Fighter);
  // With no career fighter chosen there is no template, and button presses do nothing.
  if (career.empty()) return;
  if (std::optional<FighterStats> tpl = fighter_templates::ReadFighter(career)) template_.emplace(std::move(*tpl));
  // Points into template_, so it must be set again whenever template_ is replaced.
  Script_Prefab_Player1 = template_ ? &*template_ : nullptr;
}

void GroundMoves::Move_StandUp_Btn_Pressed(int ButtonInt) {
  // Negative numbers are refused before the casts below, where they would turn into huge indices.
  if (!Script_Prefab_Player1 || ButtonInt < 0 || StyleCounterInt < 0 ||
      StyleCounterInt >= static_cast<int>(AllStyles.size()) || !AllStyles[static_cast<std::size_t>(StyleCounterInt)]) {
    return;
  }
  const auto* style = AllStyles[static_cast<std::size_t>(StyleCounterInt)]->GetComponent<Fighting_Styles>();
  // A style may have fewer ground moves than the screen has buttons.
  if (!style || static_cast<std::size_t>(ButtonInt) >= style->Ground_List.size()) return;
  const std::optional<Moves> move = fighter_templates::ReadMove(style->Ground_List[static_cast<std::size_t>(ButtonInt)]);
  if (!move) return;

  // From here on the press counts: the checks above change nothing, so a refused press leaves the
  // former selection on screen.
  Selected_StandupBtn = ButtonInt;
  // Dims the whole row first, so just the pressed button is bright after the tint below.
  for (eng::Image* button : All_Ground_Btns) Tint(button, 0.68235296f);
  load_Level_Move_Int = move_levels::Level(Script_Prefab_Player1->Name, move->Name);
  // The price rises by 25 with each level: 50 at level 0, 125 at level 3.
  Show(GoldPrice_Move, std::to_string(50 + 25 * load_Level_Move_Int));
  const FighterStats& f = *Script_Prefab_Player1;
  Show(Base_Damage_Text, FormatWhole(move_levels::DamagePreview(move->BaseDamage, f.Power, f.Speed, load_Level_Move_Int)));
  Show(Move_Name_Text, move->Name);
  const auto i = static_cast<std::size_t>(ButtonInt);
  // The label and button lists may be shorter than the move list, so each is tested on its own.
  if (i < All_Moves_LevelText.size()) Show(All_Moves_LevelText[i], std::to_string(load_Level_Move_Int));
  if (i < All_Ground_Btns.size()) Tint(All_Ground_Btns[i], 1.0f);
  // The upgrade button and the maximum notice exclude each other; at the maximum level the button
  // gives way to the notice.
  const bool belowMax = load_Level_Move_Int < move_levels::kMaxLevel;
  if (UpgradeBtnGO) UpgradeBtnGO->SetActive(belowMax);
  if (Max_Upgrade_GO) Max_Upgrade_GO->SetActive(!belowMax);
}

MMA_REGISTER_COMPONENT(GroundMoves) {
  b.Field("AllStyles", &GroundMoves::AllStyles)
      .Field("StyleCounterInt", &GroundMoves::StyleCounterInt)
      .Field("All_Ground_Btns", &GroundMoves::All_Ground_Btns)
      .Field("All_Moves_LevelText", &GroundMoves::All_Moves_LevelText)
      .Field("GoldPrice_Move", &GroundMoves::GoldPrice_Move)
      .Field("Base_Damage_Text", &GroundMoves::Base_Damage_Text)
      .Field("Move_Name_Text", &GroundMoves::Move_Name_Text)
      .Field("UpgradeBtnGO", &GroundMoves::UpgradeBtnGO)
      .Field("Max_Upgrade_GO", &GroundMoves::Max_Upgrade_GO);
  b.Method("Move_StandUp_Btn_Pressed", &GroundMoves::Move_StandUp_Btn_Pressed)
      .Method("UpgradeMove", &GroundMoves::UpgradeMove)
      .Method("SwipeStyleL", &GroundMoves::SwipeStyleL)
      .Method("SwipeStyleR", &GroundMoves::SwipeStyleR);
}
