#pragma once
#include <string>

// The install-attribution SDK as the game reaches it.
class AttributionService {
  public:
    virtual ~AttributionService() = default;
    // Binds the SDK to the app's API key; false when the key is refused.
    virtual bool GetInstance(const std::string& apiKey) = 0;
    virtual void OptIn() = 0;
    virtual void Connect() = 0;
};
