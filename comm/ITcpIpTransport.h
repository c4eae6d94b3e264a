#pragma once
// What a device chain uses of a TCP/IP transport beyond the transport interface, and what it uses of the
// local session to make one. The TCP/IP transport document and the local session implement these; a chain
// finds them with dynamic_cast and leaves the TCP/IP steps out when a transport or session lacks them.

#include <cstdint>
#include <memory>
#include <string>

class ITransport;

class ITcpIpTransport {
public:
    virtual ~ITcpIpTransport() = default;
    virtual std::string Host() const = 0;
    // An open connection is closed and not made again; the transport renames itself.
    virtual void SetHost(const std::string& host) = 0;
    virtual std::int32_t Port() const = 0;
    virtual void SetPort(std::int32_t port) = 0;
    // Closes and reconnects the socket.
    virtual bool Reset() = 0;
};

class ITcpIpTransportMaker {
public:
    virtual ~ITcpIpTransportMaker() = default;
    // The transport "TCP/IP:" + host + ":" + port of the session, made when there is none; nullptr when it
    // cannot be made.
    virtual std::shared_ptr<ITransport> CreateTelnetTransport(const std::string& host, const std::string& port) = 0;
};
