#pragma once
// The storage probe's self-test at start-up: logs the folders it finds and whether they take
// files, then makes "MY FOLDER" in the first one.
#include "platform/Component.h"

class CheckDataPath : public eng::Component {
  MMA_COMPONENT(CheckDataPath)

  void Start() override;
};
