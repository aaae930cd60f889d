#include "fighters/PunchesReset.h"

#include "fighters/IMecanimEvent_OnStateEnter.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"

namespace mma {

MMA_REGISTER_STATE_BEHAVIOUR(PunchesReset);

void PunchesReset::Load(const eng::Json& fields) {
  _name = fields.value("_name", std::string());
  enter = fields.value("enter", false);
  update = fields.value("update", false);
  exit = fields.value("exit", false);
  iK = fields.value("iK", false);
  ResetDistance = fields.value("ResetDistance", false);
  if (enter) _iOnStateEnter.reserve(4);  // a fighter has one or two receivers
}

void PunchesReset::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  if (!enter) return;
  // The receivers are gathered again at each entry (their number rarely changes, so the list's
  // capacity stays and nothing is allocated after the first time).
  _iOnStateEnter.clear();
  for (const auto& c : animator.gameObject()->components()) {
    if (c->destroyed()) continue;
    if (auto* r = dynamic_cast<IMecanimEvent_OnStateEnter*>(c.get())) _iOnStateEnter.push_back(r);
  }
  for (IMecanimEvent_OnStateEnter* r : _iOnStateEnter) r->Animator_OnStateEnter(_name, ResetDistance);
}

}  // namespace mma
