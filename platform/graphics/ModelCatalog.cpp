/*
 * Keeps mesh names and a read flag behind one mutex, which each public function holds for its
 * whole body, so calls may come from different threads.
 */
#include "platform/graphics/ModelCatalog.h"

#include <mutex>
#include <set>

namespace {

struct Catalog {
    std::mutex lock;
    std::set<std::string> names;
    bool read = false;
};

Catalog& Get() {
    // Built on first use, so calls during static initialisation find it ready.
    static Catalog c;
    return c;
}

}  // namespace

void ModelCatalog::Add(const std::string& mesh) {
    Catalog& c = Get();
    std::lock_guard<std::mutex> guard(c.lock);
    // Adding a name twice changes nothing.
    c.names.insert(mesh);
}

bool ModelCatalog::Has(const std::string& mesh) {
    Catalog& c = Get();
    std::lock_guard<std::mutex> guard(c.lock);
    return c.names.count(mesh) != 0;
}

bool ModelCatalog::Read() {
    Catalog& c = Get();
    std::lock_guard<std::mutex> guard(c.lock);
    return c.read;
}

void ModelCatalog::MarkRead() {
    Catalog& c = Get();
    std::lock_guard<std::mutex> guard(c.lock);
    c.read = true;
}

void ModelCatalog::Clear() {
    Catalog& c = Get();
    std::lock_guard<std::mutex> guard(c.lock);
    c.names.clear();
    c.read = false;
}
