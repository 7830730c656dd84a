#pragma once

#include "SupportCore/Handle.h"
#include "model/Bytes.h"

#include <string>

/// The least that a call of the library could cost: its firmware commands and its log lines, with bare Win32 calls.
class Floor {
public:
    Floor(std::vector<sim::Bytes> requests, std::vector<std::string> lines, const std::wstring& logPath);

    void run();

private:
    void command(const sim::Bytes& request);

    std::vector<sim::Bytes> m_requests;
    std::vector<std::string> m_lines;
    sim::Bytes m_reply = sim::Bytes(8192);
    os::Handle m_commandMutex;
    os::Handle m_logMutex;
    os::Handle m_log;
};
