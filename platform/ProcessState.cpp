#include "platform/ProcessState.h"

#include <vector>

namespace {
struct Entry {
    std::string owner;
    ProcessState::ResetFn reset;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

bool ProcessState::Register(std::string owner, ResetFn reset) {
    for (auto& e : Entries())
        if (e.owner == owner) {
            e.reset = std::move(reset);
            return true;
        }
    Entries().push_back({std::move(owner), std::move(reset)});
    return true;
}

void ProcessState::Reset() {
    for (auto& e : Entries()) e.reset();
}
