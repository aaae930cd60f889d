/*
 * Registers the component with its BannerGO field and adds no behaviour.
 */
#include "shell/InappAdvertising.h"

MMA_REGISTER_COMPONENT(InappAdvertising) { b.Field("BannerGO", &InappAdvertising::BannerGO); }
