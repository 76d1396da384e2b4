// The one application object.
#include "platform/Application.h"

#include "platform/Log.h"

namespace eng {

namespace {
Application* g_app = nullptr;
}

Application::Application() {
    if (g_app) log("a second application object replaces the first");
    g_app = this;
}

Application::~Application() {
    // Only the registered object clears the pointer, so destroying a replaced one leaves its
    // successor reachable through getInstance.
    if (g_app == this) g_app = nullptr;
}

Application* Application::getInstance() {
    return g_app;
}

}  // namespace eng
