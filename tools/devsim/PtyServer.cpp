#include "PtyServer.h"

namespace devsim {

PtyServer::PtyServer(SimChain& chain) : mLink(chain) {
    mLink.Received.Connect([this](const std::string& bytes) {
        if (mModem && !mModem->DataMode()) return;  // no carrier: nothing reaches the computer
        mOut += bytes;
        Pump();
    });
    mPump = std::make_unique<ClockPump>([this] { Pump(); });
}

PtyServer::~PtyServer() { mPump.reset(); }

void PtyServer::SetModem(ModemFilter* modem) {
    mModem = modem;
    if (mModem)
        mModem->Reply = [this](const std::string& text) {
            mModemReplies.push_back({platform::TickCount() + mModem->AnswerDelay, text});
        };
}

bool PtyServer::Hears() const { return mPty.SlaveBaudRate() == mLink.LineBaud() && mPty.Slave8N1(); }

void PtyServer::Pump() {
    mLink.ServiceDue();
    std::string in = mPty.ReadAvailable();
    if (!in.empty()) {
        // The modem listens at any speed the computer chose and talks to the devices at theirs; without a
        // modem the devices hear only at their own speed.
        if (mModem) in = mModem->Take(in);
        if (!in.empty()) {
            if (mModem || Hears())
                mLink.Write(in);
            else
                mUnheard += in.size();
        }
    }
    const platform::Milliseconds now = platform::TickCount();
    while (!mModemReplies.empty() && mModemReplies.front().Due <= now) {
        mOut += mModemReplies.front().Bytes;
        mModemReplies.erase(mModemReplies.begin());
    }
    if (!mOut.empty()) mOut.erase(0, mPty.WriteSome(mOut));
}

} // namespace devsim
