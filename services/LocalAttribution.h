#pragma once
#include "services/AttributionService.h"

// Install attribution, locally: checks the API key's shape (32 upper-case letters and digits),
// records opt-in and connect, and logs what it did without ever writing the key itself.
class LocalAttribution : public AttributionService {
  public:
    bool GetInstance(const std::string& apiKey) override;
    void OptIn() override;
    void Connect() override;

    static bool IsWellFormedKey(const std::string& key);
    bool hasInstance() const { return hasInstance_; }
    bool optedIn() const { return optedIn_; }
    bool connected() const { return connected_; }

  private:
    bool hasInstance_ = false;
    bool optedIn_ = false;
    bool connected_ = false;
};
