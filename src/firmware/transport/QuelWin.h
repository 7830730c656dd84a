#pragma once

#include "SupportCore/Buffer.h"
#include "SupportCore/Handle.h"
#include "SupportCore/Locks.h"
#include "firmware/transport/Quel.h"

/// The channel through the Windows driver's device interface.
class QuelWin : public QUEL {
public:
    bool Init(QuelClientType client, uint32_t retryDelay, uint32_t attempts, uint32_t sendTimeout,
              uint32_t receiveTimeout) override;
    void Deinit() override;
    uint32_t ReceiveMessage(uint8_t* buffer, uint32_t size) override;
    uint32_t SendMessage(const uint8_t* buffer, uint32_t size) override;

    bool IsInitialized() const override { return m_device != nullptr; }
    uint32_t GetBufferSize() const override { return m_bufferSize; }
    QuelClientType GetClientType() const override { return m_clientType; }

private:
    struct Control;

    template <class Reply>
    Reply handshake(const Control& control, brem::Bytes input);
    uint32_t _doIoctl(uint32_t code, brem::Bytes input, std::span<uint8_t> output);
    uint32_t disconnectIfFailed(uint32_t transferred);

    os::Handle m_device;
    uint32_t m_bufferSize = 0;
    QuelClientType m_clientType = QuelClientType::KRX;
    uint32_t m_sendTimeout = brem::WAIT_FOREVER;
    uint32_t m_receiveTimeout = brem::WAIT_FOREVER;
};
