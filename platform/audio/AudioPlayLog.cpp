/*
 * Keeps one process-wide queue of started sounds, numbered in the order they are added. Add drops
 * the oldest entry once more than kMaxKept are held, so the ids in the queue stay consecutive and
 * Find can turn an id into an index by subtraction. EndAt goes through Find, so an id already
 * dropped or cleared is ignored.
 */
#include "platform/audio/AudioPlayLog.h"

namespace {
struct LogState {
    std::deque<AudioPlayLog::Entry> entries;
    unsigned long nextId = 1;
};
LogState& S() {
    static LogState s;
    return s;
}
}  // namespace

unsigned long AudioPlayLog::Add(Entry e) {
    auto& s = S();
    e.id = s.nextId++;
    s.entries.push_back(std::move(e));
    if (s.entries.size() > kMaxKept) s.entries.pop_front();
    return s.entries.back().id;
}

const AudioPlayLog::Entry* AudioPlayLog::Find(unsigned long id) {
    auto& q = S().entries;
    // The subtraction below is unsigned and would wrap for an id older than the front. With front
    // id 5, id 7 gives index 2 and id 3 stops here.
    if (q.empty() || id < q.front().id) return nullptr;
    size_t i = id - q.front().id;  // ids are consecutive
    return i < q.size() ? &q[i] : nullptr;
}

void AudioPlayLog::EndAt(unsigned long id, float realTime) {
    auto* e = const_cast<Entry*>(Find(id));
    if (e && realTime < e->endRealTime)
        e->endRealTime = realTime < e->realTime ? e->realTime : realTime;
}

const std::deque<AudioPlayLog::Entry>& AudioPlayLog::Entries() {
    return S().entries;
}

int AudioPlayLog::Count(std::string_view clip) {
    int n = 0;
    for (auto& e : S().entries)
        if (e.clip == clip) ++n;
    return n;
}

const AudioPlayLog::Entry* AudioPlayLog::Last() {
    return S().entries.empty() ? nullptr : &S().entries.back();
}

// Ids keep counting so a sound device holding an id never confuses it with a later sound.
void AudioPlayLog::Clear() {
    S().entries.clear();
}

void AudioPlayLog::ResetProcessState() {
    AudioPlayLog::Clear();
}
