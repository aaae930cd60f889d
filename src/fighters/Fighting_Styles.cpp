/*
 * Registers the style's fields by name, which is how ReadRootComponent fills a Fighting_Styles
 * from template data.
 */
#include "fighters/Fighting_Styles.h"

MMA_REGISTER_COMPONENT(Fighting_Styles) {
  // These strings must match the template's keys: an unmatched key is skipped silently and the
  // member keeps its default.
  b.Field("idleStyle", &Fighting_Styles::idleStyle)
      .Field("FightingStyle", &Fighting_Styles::FightingStyle)
      .Field("StyleDescription", &Fighting_Styles::StyleDescription)
      .Field("SilverPrice", &Fighting_Styles::SilverPrice)
      .Field("AvaibleOnStart", &Fighting_Styles::AvaibleOnStart)
      .Field("Unlocked", &Fighting_Styles::Unlocked)
      .Field("Standup_List", &Fighting_Styles::Standup_List)
      .Field("Ground_List", &Fighting_Styles::Ground_List);
}
