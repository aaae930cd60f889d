#include "online/FlagSelect.h"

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
  if (!image || !image->sprite) return;
  const std::string& sprite = image->sprite->name;
  flagName = sprite.rfind(kFolder, 0) == 0 ? sprite.substr(kFolder.size()) : sprite;
  if (eng::SaveFiles::Exists("My_Multiplayer_Fighter.txt"))
    eng::SaveFiles::Save("My_Multiplayer_Fighter.txt?tag=CountryName", flagName);
  eng::Prefs::SetString("!MP_COUNTRY", flagName);
  if (mainIcon) mainIcon->sprite = image->sprite;
}

MMA_REGISTER_COMPONENT(FlagSelect) {
  b.Field("flagName", &FlagSelect::flagName).Field("mainIcon", &FlagSelect::mainIcon);
  b.Method("SelectFlag", &FlagSelect::SelectFlag);
}
