#pragma once

// The haptics plug-in: two short pulses.
class HapticsService {
  public:
    virtual ~HapticsService() = default;
    virtual void Initialize() = 0;
    virtual void Pop() = 0;
    virtual void Peek() = 0;
};
