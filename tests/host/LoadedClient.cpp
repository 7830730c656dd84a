#include "common/LoadedClient.h"

#include "client/Library.h"
#include "host/Host.h"

LoadedClient::LoadedClient(const Folder& folder)
    : getClientVersion(ravoGetClientVersion), m_library(std::make_shared<Library>())
{
    host::moduleDirectory = folder.wide();
}
