#pragma once

#include "common/Folder.h"
#include "ravo/ravoClient.h"

#include <memory>

/// The library, freshly loaded from a folder. Under Wine that is a copy of the DLL as it ships; on the host it is
/// the same code, linked in.
class LoadedClient {
public:
    explicit LoadedClient(const Folder& folder);

    decltype(&ravoGetClientVersion) getClientVersion;

private:
    std::shared_ptr<void> m_library;
};
