// What the host tells the game, one function per native entry point. Each
// runs on the engine's main thread: the native entry points queue the call
// there (MainThreadQueue.h) whatever thread the host calls them on.
#pragma once

#include <string>

// The host's version report; nothing is done with it.
void SendVersion(int code, const std::string& text);
// The writable data directory (no trailing "/").
void GetRource(const std::string& path);
// The product code of a completed payment. Before the profile exists it
// waits for it (OverallSituation::waitForProfile).
void GetPayout(const std::string& code);
// The time answer: a date-time whose digits, once every "-" is removed, are
// YYYYMMDDhhmmss, or "error". Anything else is taken as "error" (the
// device's time is used) with one log line.
void Gettime(const std::string& text);
