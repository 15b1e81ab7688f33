#pragma once
#include <QString>
#include <array>

// The user's Default Tools: ten slots (0 to 9) of a command caption and the key of its 24-pixel
// picture, read from the settings store at start-up and edited on the options panel's Default
// Tools tab. The editing keeps the filled slots packed from slot 0 with no gap. Process-wide,
// for the whole run.
class DefaultToolsList {
public:
    static constexpr int kSlots = 10;

    static DefaultToolsList& instance();

    // Reads "DefaultTools0".."DefaultTools9" and "DefaultToolsIcon0".."DefaultToolsIcon9"
    // (a missing value is written with its default first), each trimmed.
    void getMenuDefaultsHere();

    const QString& tool(int slot) const { return m_tool.at(static_cast<size_t>(slot)); }
    const QString& icon(int slot) const { return m_icon.at(static_cast<size_t>(slot)); }
    void set(int slot, const QString& tool, const QString& icon);
    int filledCount() const;

    // The first empty slot among 1 to 9 takes the tool; false (nothing changes) when slot 9 is filled.
    bool add(const QString& tool, const QString& icon);
    // Removes every slot holding the caption (exact), moving later slots up.
    void remove(const QString& tool);
    // Moves slot k up one place (slot 0 trades with slot 1); false when that would leave slot 0 empty.
    bool moveUp(int k);

    // The default caption and icon key of a slot.
    static QString defaultTool(int slot);
    static QString defaultIcon(int slot);

private:
    std::array<QString, kSlots> m_tool;
    std::array<QString, kSlots> m_icon;
};
