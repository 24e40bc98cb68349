/*
 * Process-wide map from id to text behind one mutex, filled and emptied by the Register and
 * Unregister calls and read by LookupString. ::LoadString turns a lookup into a C buffer copy.
 */
#include "platform/string_table.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

struct StringTable {
    std::mutex lock;
    std::unordered_map<UINT, std::string> entries;
};

StringTable& Table() {
    static StringTable* table = new StringTable; // never destroyed: used from static destructors
    return *table;
}

} // namespace

void RegisterString(UINT id, LPCTSTR text) {
    StringTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    // A null text is stored as an empty string.
    table.entries[id] = text ? text : "";
}

void RegisterStrings(const std::vector<std::pair<UINT, CString>>& entries) {
    StringTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    // One lock for the whole batch; a later pair with a repeated id replaces an earlier one.
    for (const auto& entry : entries)
        table.entries[entry.first] = entry.second.str();
}

void UnregisterString(UINT id) {
    StringTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    table.entries.erase(id);
}

void ClearStringTable() {
    StringTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    table.entries.clear();
}

bool LookupString(UINT id, CString& text) {
    StringTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.entries.find(id);
    if (it == table.entries.end())
        return false;
    // The text is copied out under the lock, so it stays valid when other threads change the
    // table.
    text = it->second;
    return true;
}

} // namespace platform

int LoadString(HINSTANCE, UINT uID, LPTSTR lpBuffer, int nBufferMax) {
    if (!lpBuffer || nBufferMax <= 0)
        return 0;
    CString text;
    if (!platform::LookupString(uID, text)) {
        lpBuffer[0] = '\0';
        return 0;
    }
    // The HINSTANCE is ignored. With nBufferMax 4, a 10-character text copies 3 characters plus
    // the terminator and returns 3.
    const size_t n =
        std::min(static_cast<size_t>(text.GetLength()), static_cast<size_t>(nBufferMax) - 1);
    std::memcpy(lpBuffer, text.GetString(), n);
    lpBuffer[n] = '\0';
    return static_cast<int>(n);
}
