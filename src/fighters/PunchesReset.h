#pragma once
// A state behaviour on the states that end a fighter's attack (idle, reactions, falls): on entry it
// tells every receiver on the animator's object, with the state's name and whether to pick a new
// idle blend.
#include <string>
#include <vector>

#include "platform/AnimatorController.h"

namespace mma {

class IMecanimEvent_OnStateEnter;

class PunchesReset : public eng::StateMachineBehaviour {
 public:
  std::string _name;
  bool enter = false;
  bool update = false;
  bool exit = false;
  bool iK = false;
  std::vector<IMecanimEvent_OnStateEnter*> _iOnStateEnter;
  bool ResetDistance = false;

  void Load(const eng::Json& fields) override;
  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state, int layer) override;
};

}  // namespace mma
