#pragma once
// What a device chain uses of a serial transport beyond the transport interface: the blocking exchanges that
// move the devices and the computer's port to a transfer speed and back. The serial transport implements it;
// a chain finds it with dynamic_cast and leaves preparing and restoring out when its transport lacks it.

#include <cstdint>
#include <string>

class ISerialLink {
public:
    virtual ~ISerialLink() = default;
    // Sends the text and reads the port directly until `timeout` polls of 100 ms in a row bring nothing,
    // after a first wait of waitTime tenths of a second; "" when nothing came or the port is closed.
    virtual std::string SendStringAndGetResponse(const std::string& text, std::int16_t timeout,
                                                 std::int16_t waitTime) = 0;
    // Moves the device at the address and the computer's port to the speed and flow control ("1" hardware
    // handshaking, "0" none) and checks the link with a PING; False when no PONG came back.
    virtual bool SetBaudRateAndHandshaking(const std::string& address, const std::string& baud,
                                           const std::string& flow) = 0;
};
