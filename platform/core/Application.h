#pragma once
#include <functional>
#include <string>

// Which build this process is. The desktop build behaves as the editor on Linux; the browser
// build behaves as a phone.
enum class RuntimePlatform {
    LinuxEditor,
    WindowsEditor,
    OSXEditor,
    OSXPlayer,
    Android,
    IPhonePlayer,
    WebGL,
    Other
};

class Application {
  public:
    // Back to the start-up value, as a fresh launch would have it.
    static void ResetProcessState();
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);  // tests and tools
    static bool isEditor();
    static bool isMobilePlatform();

    // Application data folder ($XDG_DATA_HOME/Strut, default ~/.local/share/Strut) and the
    // persistent data folder. STRUT_DATA_DIR, when set, replaces both.
    static std::string dataPath();
    static std::string persistentDataPath();

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Quit: every component of the running engine hears OnApplicationQuit once (singletons mark
    // themselves shut down), and the runner stops after this frame.
    static void Quit();
    static bool isQuitting();
};
