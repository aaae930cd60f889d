/*
 * Calls the two freeze steps by hand around a move of player 1, as one run of the tool would, then
 * repeats them to show that the first measurement is kept.
 */
#include "shell/SubmissionAnimTScript.h"

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace {

TEST(SubmissionAnimTScript, TheStartMarkerMovesByTheDriftOfTheFirstRun) {
  eng::World world;
  auto* tool = world.CreateObject("Tool")->AddComponent<SubmissionAnimTScript>();
  tool->Player1GO = world.CreateObject("P1");
  tool->Player2GO = world.CreateObject("P2");
  tool->START_SubmissionPOS = world.CreateObject("Start");
  tool->EndSubmissionTransformPOS = world.CreateObject("End");
  tool->EndSubmissionTransformPOS->transform().SetPosition(eng::Vec3(5, 0, 0));

  tool->Player1GO->transform().SetPosition(eng::Vec3(1, 0, 0));
  tool->TimeFreeze1();
  tool->Player1GO->transform().SetPosition(eng::Vec3(3, 0, 0));
  tool->TimeFreeze2();
  // The drift is start minus end, 1 - 3 = -2, and the start marker lands at the end marker plus
  // the drift: 5 - 2 = 3.
  EXPECT_EQ(tool->DifPos, eng::Vec3(-2, 0, 0));
  EXPECT_EQ(tool->START_SubmissionPOS->transform().position(), eng::Vec3(3, 0, 0));

  // A second run measures nothing new; the marker keeps following the end marker.
  tool->StartPair();
  EXPECT_EQ(tool->Player1GO->transform().position(), eng::Vec3(3, 0, 0));
  tool->Player1GO->transform().SetPosition(eng::Vec3(9, 0, 0));
  tool->TimeFreeze1();
  tool->TimeFreeze2();
  // A new measurement would have read 9 twice, giving a drift of 0 and a marker at 5.
  EXPECT_EQ(tool->StartPos, eng::Vec3(1, 0, 0));
  EXPECT_EQ(tool->EndPos, eng::Vec3(3, 0, 0));
  EXPECT_EQ(tool->START_SubmissionPOS->transform().position(), eng::Vec3(3, 0, 0));
}

}  // namespace
