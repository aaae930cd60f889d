/*
 * Binds each move field to a string key equal to its member name; the component holds plain values
 * without logic, and a renamed key is lost to lookups by the old string.
 */
#include "fighters/Moves.h"

MMA_REGISTER_COMPONENT(Moves) {
  b.Field("Name", &Moves::Name)
      .Field("BaseDamage", &Moves::BaseDamage)
      .Field("EnergyCost", &Moves::EnergyCost)
      .Field("KnockoutValue", &Moves::KnockoutValue)
      .Field("Attack_Int", &Moves::Attack_Int)
      .Field("PunchBool", &Moves::PunchBool)
      .Field("KickBool", &Moves::KickBool)
      .Field("ClinchBool", &Moves::ClinchBool)
      .Field("SubmissionBool", &Moves::SubmissionBool)
      .Field("GroundPunchesBool", &Moves::GroundPunchesBool)
      .Field("TakeDownBool", &Moves::TakeDownBool)
      .Field("ComboBool", &Moves::ComboBool);
}
