/*
 * Returns null for a null parent, otherwise hands the search to eng::FindDeepChild.
 */
#include "fighters/TransformDeepChildExtension.h"

#include "platform/GameObject.h"

eng::Transform* TransformDeepChildExtension::FindDeepChild(eng::Transform* aParent, std::string_view aName) {
  if (!aParent) return nullptr;
  return eng::FindDeepChild(*aParent, aName);
}
