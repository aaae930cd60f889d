#pragma once
// The way out of a store or customisation scene: when something changed there ("_ChangedData" is 1)
// it asks the scene's progress sync for an upload first, and the sync loads the scene once the
// upload is done. A scene without sync loads at once and the change stays pending for the next
// scene that syncs.
#include <string>

#include "platform/Component.h"

class UploadDB;

class SaveToDB : public eng::Component {
  MMA_COMPONENT(SaveToDB)

  UploadDB* udb = nullptr;

  void SaveThenLoadScene(std::string SceneName);
};
