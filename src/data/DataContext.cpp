/*
 * Gives the process one shared context and forwards its key-value calls to the store that context
 * points to. With a null store, reads answer the caller's default, HasKey answers false and writes
 * do nothing, so callers need no null checks of their own.
 */
#include "src/data/DataContext.h"

DataContext& DataContext::Current() {
    static DataContext context;
    return context;
}

int DataContext::GetInt(const char* key, int defaultValue) const {
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

std::string DataContext::GetString(const char* key, const std::string& defaultValue) const {
    return store ? store->GetString(key, defaultValue) : defaultValue;
}

bool DataContext::HasKey(const char* key) const {
    return store && store->HasKey(key);
}

// Write failures are logged by the store itself; the game goes on with the value in memory.
void DataContext::SetInt(const char* key, int value) const {
    if (store) {
        (void)store->SetInt(key, value);
    }
}

void DataContext::SetString(const char* key, const std::string& value) const {
    if (store) {
        (void)store->SetString(key, value);
    }
}

void DataContext::DeleteKey(const char* key) const {
    if (store) {
        (void)store->DeleteKey(key);
    }
}

// The setters and DeleteKey do not call this, so callers end a batch of writes with one Save.
void DataContext::Save() const {
    if (store) {
        (void)store->Save();
    }
}
