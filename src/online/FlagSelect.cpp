/*
 * Stores the flag shown on this tile as the player's country and copies its sprite to the main
 * icon.
 */
#include "online/FlagSelect.h"

#include "fighters/GameKeys.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Sprite.h"

namespace {
constexpr std::string_view kFolder = "Flags/";
}

void FlagSelect::SelectFlag() {
  const auto* image = gameObject()->GetComponent<eng::Image>();
  // Without a sprite there is no code to take, so the earlier choice stays.
  if (!image || !image->sprite) return;
  const std::string& sprite = image->sprite->name;
  // "Flags/US" becomes "US"; a name without the folder is used whole.
  flagName = sprite.rfind(kFolder, 0) == 0 ? sprite.substr(kFolder.size()) : sprite;
  // The record is written only if its file is already there, so picking a flag does not create
  // one; the preference is set either way.
  if (eng::SaveFiles::Exists(mma::keys::FileOf<mma::keys::save::My_Multiplayer_Fighter>))
    eng::SaveFiles::Save(mma::keys::Entry<mma::keys::save::My_Multiplayer_Fighter, "CountryName">, flagName);
  eng::Prefs::SetString(mma::keys::pref::MP_COUNTRY, flagName);
  if (mainIcon) mainIcon->sprite = image->sprite;
}

MMA_REGISTER_COMPONENT(FlagSelect) {
  b.Field("flagName", &FlagSelect::flagName).Field("mainIcon", &FlagSelect::mainIcon);
  b.Method("SelectFlag", &FlagSelect::SelectFlag);
}
