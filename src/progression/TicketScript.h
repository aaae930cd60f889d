#pragma once
// The pack store of training tickets for silver; it holds no ticket counter, so the one on screen shows
// the new balance only when it is shown again (the carousel and buy of progression/PackStore.h).
#include <vector>

#include "platform/Component.h"

namespace eng {
class Text;
}

class TicketScript : public eng::Component {
  MMA_COMPONENT(TicketScript)
  std::vector<int> Ticket_Prices;
  std::vector<int> Tickets;
  eng::GameObject* Tickets_GO = nullptr;
  int Swipe_Counter = 0;
  eng::GameObject* Gold_GO = nullptr;
  eng::GameObject* Global_Silver = nullptr;
  eng::GameObject* BeepSoundGO = nullptr;
  eng::Text* Ticket_Count_Text = nullptr;
  eng::Text* Ticket_Price_Text = nullptr;

  void Start() override;
  void Activate_Visual_Store();
  void SwipeLeftTickets();
  void SwipeRightTickets();
  void BuyThisTicket();
};
