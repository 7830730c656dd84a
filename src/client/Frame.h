#pragma once

#include "client/Handlers.h"

/// What an export works with, and so which lock it takes.
enum class Access {
    Records,         ///< What was handed out. Waits for the second lock.
    Platform,        ///< The firmware. Refused while the function lock is busy; the frame publishes the settings.
    PlatformInstall, ///< The same, but the worker publishes the settings, which it also hands to the proxy.
};

enum class CallLine { None, Called, CalledWithConfig };

/// All in which the exports' frames differ.
struct Export {
    const char* name;
    Access access;
    const char* openingLine = nullptr; ///< Written before the log is configured.
    CallLine callLine = CallLine::None;
    const char* lockLine = "Checking if another function is in progress.";
    /// How the call ends when the library cannot find its own module.
    ravoStatus generalError = STATUS_ERROR;
    const char* generalErrorText = " Status: STATUS_ERROR.";
    Handlers handlers;
    /// Those for what happens while the lock is held, where they are others.
    Handlers innerHandlers = {};

    constexpr CallLog log(LineForm form = LineForm::Tagged) const noexcept { return {name, form}; }
};

/// Runs the work of an export inside the frame that they all share: module information, log, lock, settings,
/// platform access, handlers. `config` may be null.
ravoStatus RunExport(const Export& function, ravoConfig* config, Work work) noexcept;

/// The frame of the version query, which takes no lock and cannot fail.
void AnnounceVersionQuery() noexcept;
