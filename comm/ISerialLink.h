#pragma once
// What the workspace side uses of the serial and TCP/IP transports beyond the transport interface: the port
// and its device check for the project's scan, and, on a serial port, the rate detection, the cable test and
// the blocking exchanges that move the devices and the computer's port to a transfer speed and back. The
// transports implement these; the project and the chains find them with dynamic_cast and leave the steps out
// when a transport lacks them.

#include <cstdint>
#include <string>

class IScannedTransport {
public:
    virtual ~IScannedTransport() = default;
    virtual bool PortOpen() const = 0;
    // Opening runs the transport's open handshake, which finds out whether a device answers.
    virtual void SetPortOpen(bool open) = 0;
    // The open handshake again on an open port.
    virtual void CheckForDevice() = 0;
    // A device answered the last handshake.
    virtual bool DeviceFound() = 0;
};

class ISerialLink : public virtual IScannedTransport {
public:
    // The port's number (Comm #n).
    virtual std::int16_t PortNumber() const = 0;
    // The rate at which a device answers "PING" ("9600", "19200", "38400"), "" when none does.
    virtual std::string AutoDetectBaudRate() = 0;
    // Whether the cable carries RTS/CTS at that rate; False when it cannot tell.
    virtual bool SupportsRTSFlowControl(const std::string& baud) = 0;
    // Sends the text and reads the port directly until `timeout` polls of 100 ms in a row bring nothing,
    // after a first wait of waitTime tenths of a second; "" when nothing came or the port is closed.
    virtual std::string SendStringAndGetResponse(const std::string& text, std::int16_t timeout,
                                                 std::int16_t waitTime) = 0;
    // Moves the device at the address and the computer's port to the speed and flow control ("1" hardware
    // handshaking, "0" none) and checks the link with a PING; False when no PONG came back.
    virtual bool SetBaudRateAndHandshaking(const std::string& address, const std::string& baud,
                                           const std::string& flow) = 0;
    // What the port runs at now ("38400,N,8,1"; 0 no handshaking, 2 RTS/CTS), so that a caller can tell
    // after a False above whether the port went back or kept the new settings. A link without a port of its
    // own answers "" and -1.
    virtual std::string Settings() const { return {}; }
    virtual std::int16_t Handshaking() const { return -1; }
};
