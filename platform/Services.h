#pragma once

#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Events.h"
#include "platform/MessageBoxes.h"
#include "platform/Pictures.h"
#include "platform/ProcessControl.h"
#include "platform/ScreenSaver.h"
#include "platform/Shell.h"
#include "platform/SingleInstance.h"
#include "platform/SoundDevices.h"
#include "platform/SystemFolders.h"
#include "platform/UserSettings.h"

namespace platform {

// The platform services a window and its units use, by reference. The program passes
// the real ones (SystemServices), the tests their doubles.
struct Services {
    SoundDevices& sound;
    MessageBoxes& messages;
    Events& events;
    Pictures& pictures;
    Clock& clock;
    ProcessControl& process;
    Display& display;
    SingleInstance& instance;
    Shell& shell;
    SystemFolders& folders;
    ScreenSaver& screenSaver;
    UserSettings& settings;
};

}  // namespace platform
