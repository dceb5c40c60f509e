/*
 * Works out where the local services' files lie, anew at each call, and creates that folder on
 * request. Path only joins strings, so a writer needs the folder to exist first.
 */
#include "services/ServiceFiles.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

std::string ServiceFiles::Folder() {
    auto p = Application::platform();
    bool desktop = Application::isEditor() || p == RuntimePlatform::OSXPlayer;
    return desktop ? Application::dataPath() + "/User" : Application::persistentDataPath();
}

std::string ServiceFiles::Path(const std::string& fileName) {
    return Folder() + "/" + fileName;
}

bool ServiceFiles::EnsureFolder() {
    std::error_code ec;
    // The error_code form reports failure without throwing; an existing folder is no error.
    std::filesystem::create_directories(Folder(), ec);
    if (ec) {
        Log::Error("Cannot create folder " + Folder() + ": " + ec.message());
        return false;
    }
    return true;
}
