#pragma once
// One move's definition, on every move template: its name (also the tag of its saved level), the
// attack id the animator plays, base damage, stamina cost, knock-out value and kind flags.
#include <cstdint>
#include <string>

#include "platform/Component.h"

class Moves : public eng::Component {
  MMA_COMPONENT(Moves)

  std::string Name;
  float BaseDamage = 0;
  float EnergyCost = 0;
  float KnockoutValue = 0;
  std::int32_t Attack_Int = 0;
  bool PunchBool = false;
  bool KickBool = false;
  bool ClinchBool = false;
  bool SubmissionBool = false;
  bool GroundPunchesBool = false;
  bool TakeDownBool = false;
  bool ComboBool = false;
};
