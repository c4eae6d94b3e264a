#include "comm/CCommandQueue.h"

#include "framework/ObjectWatch.h"
#include "platform/runtime/Strings.h"

CCommandQueue::CCommandQueue() { ObjectWatchInit("CCommandQueue"); }

CCommandQueue::~CCommandQueue() { ObjectWatchTerm("CCommandQueue"); }

void CCommandQueue::Clear() { mQueue.Clear(); }

void CCommandQueue::Enqueue(const std::string& command, const std::string& parameter, bool keepMatches, bool ack) {
    if (!keepMatches) {
        int position = 1;
        while (position <= mQueue.Count()) {
            if (mQueue.Item(position)->Command == command) {
                mQueue.Remove(position);
            } else {
                ++position;
            }
        }
    }
    auto record = std::make_shared<CCommand>();
    record->Command = command;
    record->Parameter = parameter;
    record->Ack = ack;
    record->KeepMatches = keepMatches;
    mQueue.Add(std::move(record));
}

std::string CCommandQueue::Dequeue(std::string& command, std::string& parameter, bool& ack, bool& keepMatches) {
    if (mQueue.Count() == 0) return {};
    CommandRef oldest = mQueue.Item(1);
    mQueue.Remove(1);
    command = oldest->Command;
    parameter = oldest->Parameter;
    ack = oldest->Ack;
    keepMatches = oldest->KeepMatches;
    return oldest->Text();
}

std::string CCommandQueue::Peek(int position, std::string& command, std::string& parameter) const {
    if (mQueue.Count() == 0) return {};
    const CommandRef& record = mQueue.Item(position);
    command = record->Command;
    parameter = record->Parameter;
    return record->Text();
}

void CCommandQueue::Cull(const CCommand& acknowledged, int start) {
    const int length = vb::Len(acknowledged.Command);
    int position = 1;
    while (position <= mQueue.Count()) {
        bool repeat = false;
        try {
            const CommandRef& record = mQueue.Item(position);
            repeat = !record->KeepMatches && record->Parameter == acknowledged.Parameter &&
                     vb::Mid(record->Command, start, length) == acknowledged.Command;
        } catch (const vb::VBError&) {
            // A start position the text functions refuse: this record is no repeat, the walk goes on.
        }
        if (repeat) {
            mQueue.Remove(position);
        } else {
            ++position;
        }
    }
}
