/*
 * Storage for the two strings, both empty until something assigns them.
 */
#include "platform/HostData.h"

std::string XMLRources;
std::string xml_time;
