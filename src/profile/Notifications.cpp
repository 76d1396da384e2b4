/*
 * Defines the notification names; the header's extern gives them external linkage.
 */
#include "profile/Notifications.h"

const char* const message = "coinUpdate";
const char* const message_pur = "coinSucess";
const char* const message_pur_blood = "bloodSucess";
const char* const message_close = "noMovesLayerClose";
