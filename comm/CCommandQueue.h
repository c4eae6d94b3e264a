#pragma once
// The commands a device wants to send while an earlier one still waits for its acknowledgement, oldest first
// (position 1). A newer value for the same Command replaces the queued one, so a control that is dragged
// quickly leaves only its latest value waiting; once the device acknowledges a command, queued repeats of it
// are dropped. Commands marked KeepMatches are exempt from both.

#include <memory>
#include <string>

#include "comm/CCommand.h"
#include "platform/runtime/Collection.h"

class CCommandQueue {
public:
    using CommandRef = std::shared_ptr<CCommand>;

    CCommandQueue();
    ~CCommandQueue();
    CCommandQueue(const CCommandQueue&) = delete;
    CCommandQueue& operator=(const CCommandQueue&) = delete;

    // Not limited to 16 bits: a long transfer may queue more.
    int Count() const { return mQueue.Count(); }
    // The records themselves, for reading.
    const vb::Collection<CommandRef>& Queue() const { return mQueue; }

    void Clear();
    // Without keepMatches, every queued record with exactly this Command goes first, whatever its parameter;
    // then the new record is appended.
    void Enqueue(const std::string& command, const std::string& parameter, bool keepMatches, bool ack);
    // Takes out the oldest record and returns its text; on an empty queue returns "" and leaves the outputs
    // as they were.
    std::string Dequeue(std::string& command, std::string& parameter, bool& ack, bool& keepMatches);
    // Reads the record at a position without removing it; "" on an empty queue, and a position outside
    // 1 to Count otherwise raises 9.
    std::string Peek(int position, std::string& command, std::string& parameter) const;
    // Drops the queued repeats of an acknowledged command: records that are not kept, whose Parameter equals
    // the acknowledged one and whose Command, read from start for the acknowledged Command's length, equals
    // it. So from position 1 a longer Command that begins with the acknowledged one counts as a repeat.
    void Cull(const CCommand& acknowledged, int start);

private:
    vb::Collection<CommandRef> mQueue;
};
