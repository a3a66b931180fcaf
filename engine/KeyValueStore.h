// The local key-value store: typed values under text keys, each write atomic.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Expected.h"

struct sqlite3;

namespace engine {

using StoredValue = std::variant<std::int64_t, double, std::string>;

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    /// A value stored under another type reads as the default, as it would on the device.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual double GetFloat(std::string_view key, double defaultValue = 0) const = 0;
    virtual std::string GetString(std::string_view key,
                                  std::string_view defaultValue = {}) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, double value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;

    /// Every key with its value, in key order.
    virtual std::vector<std::pair<std::string, StoredValue>> Entries() const = 0;
};

/// The store as one SQLite table. WAL journaling and one statement per write mean a crash
/// leaves either the old value or the new one, never half a record.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    static Expected<std::unique_ptr<SqliteKeyValueStore>> Open(const std::string& path);
    static std::unique_ptr<SqliteKeyValueStore> OpenInMemory();
    ~SqliteKeyValueStore() override;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    double GetFloat(std::string_view key, double defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    bool HasKey(std::string_view key) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, double value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;

    std::vector<std::pair<std::string, StoredValue>> Entries() const override;

private:
    explicit SqliteKeyValueStore(sqlite3* db);
    std::optional<StoredValue> Read(std::string_view key) const;
    void Write(std::string_view key, const StoredValue& value);

    sqlite3* db_;
};

}  // namespace engine
