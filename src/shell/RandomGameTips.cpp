/*
 * Awake fills the list from the built-in tips and shows one; Random_Tips can be called again for
 * another. The choice is left to NextRotatingIndex, which gets the key "Tips" and the list size,
 * so the tips come in turn and not by chance.
 */
#include "shell/RandomGameTips.h"

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "shell/Rotation.h"

namespace {
// The list size is taken from this table at run time, so a tip can be added or removed without
// changing a count elsewhere.
constexpr const char* kTips[] = {
    "Don't Forget to Block!",
    "If the fight is too hard remember to use boost before entering the ring.",
    "Keep an eye on your stamina, don't get too tired or you will not be able to Punch.",
    "Mix the punches for better efficiency, don't be too predictable.",
    "Stack your super moves, use them all to cause critical hit on your opponents.",
    "Auto train your Fighter so he becomes more powerfull.",
    "Once you reach maximum power of your Fighter you can use Permanent Boost to make him even stronger.",
    "You can allways purchase Ability Points from the store.",
    "Stuck on a match? OverBoost your Fighter and beat up your opponent.",
    "If the career is too hard, play challenges and earn gold.",
    "You can use your silver for training tickets, to improve your Fighter.",
    "Check out the big amount of visuals in the Store.",
    "Stamina: Increase the regeneration and stamina pool.",
    "Power: It increase your damage.",
    "Health: It increase your Life and Life regeneration.",
    "Defence: It reduce the amount of damage that you recieve.",
    "Speed: It increase the speed of your Fighter and the damage.",
};
}  // namespace

void RandomGameTips::Awake() {
  // This replaces whatever the layout put into the registered TipList field, and must come before
  // Random_Tips reads it.
  TipList.assign(std::begin(kTips), std::end(kTips));
  Random_Tips();
}

void RandomGameTips::Random_Tips() {
  const int index = NextRotatingIndex("Tips", static_cast<int>(TipList.size()));
  // A negative index means there is no tip to show; the label keeps its text.
  if (index < 0) return;
  if (auto* label = GetComponent<eng::Text>()) label->text = TipList[static_cast<size_t>(index)];
}

MMA_REGISTER_COMPONENT(RandomGameTips) {
  b.Field("TipList", &RandomGameTips::TipList);
  b.Method("Random_Tips", &RandomGameTips::Random_Tips);
}
