#pragma once

/// Gives back what the statically linked C++ runtime holds. The last thing that an unloading DLL does.
void ReleaseRuntime() noexcept;
