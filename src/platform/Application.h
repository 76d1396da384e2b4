// The application object the backends drive: launch, background and
// foreground callbacks. There is one per process.
#pragma once

namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace eng
