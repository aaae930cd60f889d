/*
 * Sells training tickets in packs by handing its lists and widgets to the pack_store functions.
 * Ticket_Prices and Tickets describe the same packs, and Swipe_Counter is the position shared by
 * the swipes and the purchase.
 */
#include "progression/TicketScript.h"

#include "fighters/GameKeys.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "progression/PackStore.h"

// The lists are filled separately through the registered fields, so their lengths can differ; this
// checks them once at the start.
void TicketScript::Start() { pack_store::WarnIfUneven(*this, Ticket_Prices, Tickets); }

// Only switches the panel on; the count and price texts are not rewritten here.
void TicketScript::Activate_Visual_Store() {
  if (Tickets_GO) Tickets_GO->SetActive(true);
}

void TicketScript::SwipeLeftTickets() {
  pack_store::Swipe(*this, -1, Ticket_Prices, Tickets, Swipe_Counter, Ticket_Count_Text, Ticket_Price_Text);
}

void TicketScript::SwipeRightTickets() {
  pack_store::Swipe(*this, 1, Ticket_Prices, Tickets, Swipe_Counter, Ticket_Count_Text, Ticket_Price_Text);
}

void TicketScript::BuyThisTicket() {
  // Matched by position: the three object pointers share a type, so a wrong order would compile.
  const pack_store::Buy buy{pack_store::Currency::Silver, Gold_GO, Global_Silver, BeepSoundGO,
                            mma::keys::pref::TrainingTickets};
  // A refused purchase leaves here, before the success sound and before ChangedData is set.
  if (!pack_store::BuyPack(*this, buy, Ticket_Prices, Tickets, Swipe_Counter)) return;
  pack_store::PlayOwn(*this);
  eng::Prefs::SetInt(mma::keys::pref::ChangedData, 1);
}

MMA_REGISTER_COMPONENT(TicketScript) {
  b.Field("Ticket_Prices", &TicketScript::Ticket_Prices)
      .Field("Tickets", &TicketScript::Tickets)
      .Field("Tickets_GO", &TicketScript::Tickets_GO)
      .Field("Swipe_Counter", &TicketScript::Swipe_Counter)
      .Field("Gold_GO", &TicketScript::Gold_GO)
      .Field("Global_Silver", &TicketScript::Global_Silver)
      .Field("BeepSoundGO", &TicketScript::BeepSoundGO)
      .Field("Ticket_Count_Text", &TicketScript::Ticket_Count_Text)
      .Field("Ticket_Price_Text", &TicketScript::Ticket_Price_Text);
  b.Method("Activate_Visual_Store", &TicketScript::Activate_Visual_Store)
      .Method("SwipeLeftTickets", &TicketScript::SwipeLeftTickets)
      .Method("SwipeRightTickets", &TicketScript::SwipeRightTickets)
      .Method("BuyThisTicket", &TicketScript::BuyThisTicket);
}
