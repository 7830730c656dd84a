#pragma once

#include <cstdint>

/// The firmware applications behind the driver.
enum class QuelClientType : uint32_t {
    KRX = 0,   ///< Licensing.
    MOSS = 1,  ///< Remote management.
    CRANE = 2, ///< Firmware update.
    BIRK = 3,  ///< The firmware's kernel.
    FLIN = 4,
};

/// A connection to one firmware client that moves whole messages. Not for concurrent use.
class QUEL {
public:
    /// What a transfer returns when it has failed. The channel is then disconnected.
    static constexpr uint32_t TRANSFER_FAILED = 0xFFFFFFFF;

    virtual ~QUEL() = default;

    /// Connects, or throws brem::VoxException. Time-outs are in milliseconds, and 0 waits without limit.
    /// Retrying is the caller's business: the delay and the attempts are ignored.
    virtual bool Init(QuelClientType client, uint32_t retryDelay, uint32_t attempts, uint32_t sendTimeout,
                      uint32_t receiveTimeout) = 0;
    virtual void Deinit() = 0;

    /// These two return the number of bytes moved.
    virtual uint32_t ReceiveMessage(uint8_t* buffer, uint32_t size) = 0;
    virtual uint32_t SendMessage(const uint8_t* buffer, uint32_t size) = 0;

    virtual bool IsInitialized() const = 0;
    /// The connected client's longest message.
    virtual uint32_t GetBufferSize() const = 0;
    virtual QuelClientType GetClientType() const = 0;
};
