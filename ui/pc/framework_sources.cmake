# The window framework: widget window bases, message window, window manager,
# help, language change and keyboard shortcuts (paths relative to ui/pc).
set(PELLAM_FRAMEWORK_SOURCES
    Utils/system_metrics.h
    Utils/system_metrics.cpp
    Utils/keyboard_shortcuts.h
    Utils/keyboard_shortcuts.cpp
    Utils/help_interface.h
    Utils/help_interface.cpp
    Utils/qml_help_interface.h
    Utils/qml_help_interface.cpp
    Utils/widget_help_interface.h
    Utils/widget_help_interface.cpp
    Utils/qobject_language_change.h
    Utils/qobject_language_change.cpp
    Utils/window_manager.h
    Utils/window_manager.cpp
    Widgets/window.h
    Widgets/window.cpp
    Widgets/popup_window.h
    Widgets/popup_window.cpp
    Dialogs/message_window.h
    Dialogs/message_window.cpp)
