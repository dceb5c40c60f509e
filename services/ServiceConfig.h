#pragma once
#include <string>
#include <vector>

// The outside services' keys and identifiers: build configuration, kept in the stored settings
// and never in the code.
//
// A game whose settings configure none of them (a fresh checkout's window, the page on a first
// visit) may start on the local demo instead, so that a new player can try every offer: a key of
// each accepted shape and the ad units, drawn at random for the process and held in memory only
// (never written to the settings, never logged). The local ad network then serves its test
// advertisements, attribution connects locally, and the remote configuration, with no file of
// its own to serve, answers with the game's defaults. Analytics write locally either way. Any one
// configured key turns the whole demo off: a build with real keys runs on them alone.
class ServiceConfig {
  public:
    // Back to the start-up value: no demo.
    static void ResetProcessState();

    // The settings that configure an outside service.
    static const std::vector<std::string>& Keys();
    // Whether the stored settings hold any of Keys().
    static bool Configured();

    // Starts the demo unless the settings configure a service; true when the demo is on. For the
    // programs a player starts, before the launch; the demo holds until the process state is
    // reset.
    static bool StartDemoUnlessConfigured();
    static bool demo();

    // The setting `key`; while the demo is on and the setting is absent, the demo's value for it
    // (where the demo has one); else `fallback`.
    static std::string GetString(const std::string& key, const std::string& fallback = "");
};
