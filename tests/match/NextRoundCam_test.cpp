/*
 * Checks that the scene event "WinBoardShow", called by name, activates the assigned board object,
 * and that the handler also accepts a null board.
 */
#include "match/NextRoundCam.h"

#include <gtest/gtest.h>

#include "platform/World.h"

namespace {

TEST(NextRoundCam, TheSceneEventShowsTheResultsBoard) {
  eng::World world(1);
  eng::GameObject* board = world.CreateObject("WinBoard");
  board->SetActive(false);
  auto* cam = world.CreateObject("NextRoundCam")->AddComponent<mma::NextRoundCam>();
  cam->WinBoardGO = board;
  ASSERT_TRUE(cam->Call("WinBoardShow"));
  EXPECT_TRUE(board->activeSelf());
  cam->WinBoardGO = nullptr;
  cam->WinBoardShow();  // nothing to show
}

}  // namespace
