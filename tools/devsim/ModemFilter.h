#pragma once
// A dial-up modem in front of a chain: in command mode it answers the AT command set and dials; once
// connected it passes the line through to the devices until "+++" brings it back to command mode.

#include <functional>
#include <string>
#include <vector>

namespace devsim {

class ModemFilter {
public:
    // What the modem answers to a dial: "CONNECT 9600", a numeric connect code such as "12", "BUSY",
    // "NO CARRIER", "6" (no dial tone), or "" for no answer at all.
    std::string DialResult = "CONNECT 9600";
    // False: the modem stays silent in command mode (a modem that does not answer "AT").
    bool Answers = true;
    // How long the modem takes to answer a command, in ms (a slow modem answers after the computer gave up).
    int AnswerDelay = 0;
    // True: a dial connects without any result code (result codes switched off), so that what follows on the
    // line is only what the devices send.
    bool SilentConnect = false;

    // Bytes from the computer; returns what goes on to the devices.
    std::string Take(const std::string& bytes);
    // The modem's own answers, each with its line end.
    std::function<void(const std::string&)> Reply;

    bool Connected() const { return mConnected; }
    bool DataMode() const { return mConnected && mData; }
    // The command lines the modem received, in order ("+++" included).
    const std::vector<std::string>& Commands() const { return mCommands; }
    const std::vector<std::string>& Dialled() const { return mDialled; }
    // Every byte the computer sent, in either mode, as it arrived ("+++" and line ends included).
    const std::string& Heard() const { return mHeard; }

private:
    void Command(const std::string& line);
    void Answer(const std::string& text);
    bool ConnectResult() const;

    bool mConnected = false;
    bool mData = false;
    std::string mPluses;
    std::string mLine;
    std::vector<std::string> mCommands;
    std::vector<std::string> mDialled;
    std::string mHeard;
};

} // namespace devsim
