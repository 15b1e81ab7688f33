#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <type_traits>
#include <vector>

// The program's dictionary: keeps insertion order; text keys compare in binary mode
// (exact) or text mode (case ignored), as the caller chooses before the first add.
enum class CompareMode { Binary, Text };

template <typename K, typename V>
class OrderedDict {
public:
    struct Entry {
        K key;
        V item;
    };

    explicit OrderedDict(CompareMode mode = CompareMode::Binary) : m_mode(mode) {}


    qsizetype count() const { return static_cast<qsizetype>(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    bool exists(const K& key) const { return m_index.contains(norm(key)); }

    // Adds a new key; false (and nothing changed) when the key is already there.
    bool add(const K& key, const V& item) {
        const K n = norm(key);
        if (m_index.contains(n)) return false;
        m_index.insert(n, static_cast<qsizetype>(m_entries.size()));
        m_entries.push_back(Entry{key, item});
        return true;
    }

    // Sets an existing key's item or appends a new key, as item(key) = value does.
    void set(const K& key, const V& item) {
        auto it = m_index.constFind(norm(key));
        if (it == m_index.constEnd()) add(key, item);
        else m_entries[static_cast<size_t>(*it)].item = item;
    }

    // The item of a key; a default item when absent.
    V value(const K& key, const V& fallback = V()) const {
        auto it = m_index.constFind(norm(key));
        return it == m_index.constEnd() ? fallback : m_entries[static_cast<size_t>(*it)].item;
    }
    V* find(const K& key) {
        auto it = m_index.constFind(norm(key));
        return it == m_index.constEnd() ? nullptr : &m_entries[static_cast<size_t>(*it)].item;
    }
    qsizetype indexOf(const K& key) const { return m_index.value(norm(key), -1); }

    bool remove(const K& key) {
        auto it = m_index.constFind(norm(key));
        if (it == m_index.constEnd()) return false;
        const qsizetype pos = *it;
        m_entries.erase(m_entries.begin() + pos);
        m_index.erase(it);
        for (auto i = static_cast<size_t>(pos); i < m_entries.size(); ++i) m_index[norm(m_entries[i].key)] = static_cast<qsizetype>(i);
        return true;
    }
    void removeAll() {
        m_entries.clear();
        m_index.clear();
    }
    // Renames a key in place, keeping its position.
    bool rename(const K& oldKey, const K& newKey) {
        const qsizetype pos = indexOf(oldKey);
        if (pos < 0 || (exists(newKey) && indexOf(newKey) != pos)) return false;
        m_index.remove(norm(oldKey));
        m_entries[static_cast<size_t>(pos)].key = newKey;
        m_index.insert(norm(newKey), pos);
        return true;
    }

    const Entry& at(qsizetype i) const { return m_entries.at(static_cast<size_t>(i)); }
    Entry& at(qsizetype i) { return m_entries.at(static_cast<size_t>(i)); }
    std::vector<K> keys() const {
        std::vector<K> out;
        out.reserve(m_entries.size());
        for (const auto& e : m_entries) out.push_back(e.key);
        return out;
    }
    std::vector<V> items() const {
        std::vector<V> out;
        out.reserve(m_entries.size());
        for (const auto& e : m_entries) out.push_back(e.item);
        return out;
    }

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }

private:
    K norm(const K& key) const {
        if constexpr (std::is_same_v<K, QString>) {
            return m_mode == CompareMode::Text ? key.toCaseFolded() : key;
        } else {
            return key;
        }
    }

    CompareMode m_mode;
    std::vector<Entry> m_entries;
    QHash<K, qsizetype> m_index;
};

using StringDict = OrderedDict<QString, QString>;
