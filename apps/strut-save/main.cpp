// strut-save: looks into and writes save files for people who help players.
//   strut-save show FILE        the record's 22 members as one line of JSON
//   strut-save check FILE       exit 0 when the game can load FILE, else 1 and the reason
//   strut-save write JSON OUT   a save file from such a JSON object (lists built by adding)
//   strut-save resave IN OUT    load IN as the game loads, save OUT as the game saves
// JSON may be "-" for standard input. Failures print one line on stderr and exit 1; bad usage
// exits 2.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "game/state/DataVantrel.h"
#include "game/state/GameData.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: strut-save show FILE | check FILE | write JSON OUT | resave IN OUT\n");
    return 2;
}

int Fail(const char* verb, const std::string& what) {
    std::fprintf(stderr, "strut-save %s: %s\n", verb, what.c_str());
    return 1;
}

bool Load(const std::string& path, DataVantrel& record, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!GameData::ReadSaveFile(path, bytes, error)) {
        error = path + ": " + error;
        return false;
    }
    if (!DataVantrel::Deserialize(bytes, record, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool Save(const std::string& path, const DataVantrel& record, std::string& error) {
    std::vector<uint8_t> bytes;
    record.Serialize(bytes);
    return GameData::WriteSaveFile(path, bytes, error);
}

bool ReadText(const std::string& path, std::string& text, std::string& error) {
    if (path == "-" || path == "/dev/stdin") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::vector<uint8_t> bytes;
    if (!GameData::ReadSaveFile(path, bytes, error)) {
        error = path + ": " + error;
        return false;
    }
    text.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string verb = argv[1];
    std::string error;

    if ((verb == "show" || verb == "check") && argc == 3) {
        DataVantrel record;
        if (!Load(argv[2], record, error)) return Fail(verb.c_str(), error);
        if (verb == "check") return 0;
        std::string json;
        if (!record.ToJson(json, error)) return Fail("show", error);
        std::fwrite(json.data(), 1, json.size(), stdout);
        std::fputc('\n', stdout);
        return std::fflush(stdout) == 0 ? 0 : Fail("show", "cannot write the output");
    }

    if (verb == "write" && argc == 4) {
        std::string text;
        DataVantrel record;
        if (!ReadText(argv[2], text, error)) return Fail("write", error);
        if (!DataVantrel::FromJson(text, record, error))
            return Fail("write", error);  // OUT not touched
        if (!Save(argv[3], record, error)) return Fail("write", error);
        return 0;
    }

    if (verb == "resave" && argc == 4) {
        DataVantrel record;
        if (!Load(argv[2], record, error)) return Fail("resave", error);
        // The game keeps every member but build, which it sets to its own, and drops all five
        // lists when the wig list is absent.
        GameData::ApplyRecord(record);
        GameData::build = 1;
        if (!Save(argv[3], GameData::ToRecord(), error)) return Fail("resave", error);
        return 0;
    }

    return Usage();
}
