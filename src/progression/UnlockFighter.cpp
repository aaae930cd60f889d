/*
 * Sells the fighter shown on the selection screen for coins. The press looks up the shown name,
 * reads that fighter's template, checks balance and ownership, and then takes the price, starts
 * the sequence and sound, registers the owner and makes sure a record exists. A refusal leaves the
 * balance and the owned list untouched.
 */
#include "progression/UnlockFighter.h"

#include <optional>
#include <string>

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "modes/SelectionScene.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "progression/PackStore.h"
#include "progression/Store_Fighter.h"
#include "shell/ShowObjects.h"
#include "shell/UI_Sequence.h"

void UnlockFighter::Start() {
  // The balance the button spends, shown from the start.
  if (Coins_Text) Coins_Text->text = std::to_string(eng::Prefs::GetInt(kCoins));
}

void UnlockFighter::UnlockFighterFunc() {
  const auto* selection = Selection_GO ? Selection_GO->GetComponent<SelectionScene>() : nullptr;
  const FighterStats* shown = selection ? selection->Script_Prefab_Player1 : nullptr;
  // The record comes from the template: the shown copy may carry a record or a screen's changes.
  std::optional<FighterStats> f = shown ? fighter_templates::ReadFighter(shown->Name) : std::nullopt;
  const int coins = eng::Prefs::GetInt(kCoins);
  // An owned fighter is refused too: the coins would buy nothing.
  if (!f || coins < f->Price || owned_fighters::IsOwned(f->Name)) {
    pack_store::PlayOwn(*this);
    return;
  }
  eng::Prefs::SetInt(kCoins, coins - f->Price);
  if (Coins_Text) Coins_Text->text = std::to_string(coins - f->Price);
  if (SequenceGO) {
    if (auto* seq = SequenceGO->GetComponent<UI_Sequence>()) seq->BlizzardFunc();
  }
  Player_UnlockSound();
  owned_fighters::Add(f->Name);
  // A record already on file is left as it is, so the template's values do not replace it.
  if (!fighter_record::Exists(f->Name)) Store_Fighter::Save_Custom_SaveFile(*f, f->Name);
  if (auto* show = GetComponent<ShowObjects>()) show->Show();
}

void UnlockFighter::Player_UnlockSound() {
  auto* source = GetComponent<eng::AudioSource>();
  if (!source || !Unlock_Sound) return;
  // The clip is set on the source itself, so it replaces whatever clip was assigned there before.
  source->clip = Unlock_Sound;
  source->Play();
}

MMA_REGISTER_COMPONENT(UnlockFighter) {
  b.Field("Selection_GO", &UnlockFighter::Selection_GO)
      .Field("Coins_Text", &UnlockFighter::Coins_Text)
      .Field("SequenceGO", &UnlockFighter::SequenceGO)
      .Field("Unlock_Sound", &UnlockFighter::Unlock_Sound);
  b.Method("UnlockFighterFunc", &UnlockFighter::UnlockFighterFunc).Method("Player_UnlockSound", &UnlockFighter::Player_UnlockSound);
}
