/*
 * Lists the resource types of a PE file and the names found under each type. File loads the
 * module, GetResourceTypes fills the type list, and GetResourceNames fills a name list for one
 * position in it, so they are called in that order. AddResourceType and AddResourceName collect
 * the entries. Positions count from 1 throughout, and 0 stands for "none".
 */
#include "files/formats/cSysRes.h"
#include "core/AppError.h"
#include "files/formats/mResource.h"
#include "platform/PathText.h"
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int32_t kLoadOrTypesError = int32_t(0x80040419u);
constexpr int32_t kNamesError = int32_t(0x8004041Au);

[[noreturn]] void raiseSysRes(int32_t number, int code) {
    throw AppError(number, mResource::WinError(code), QStringLiteral("kavrix4cSysRes"));
}
}  // namespace

cSysRes::cSysRes() : cObject(QStringLiteral("cSysRes"), NoLines) {}

cSysRes::~cSysRes() { ClearUp(); }

void cSysRes::File(const QString& path) {
    // The old module and lists go first, so after a failed load the object is empty instead of
    // describing the previous file.
    ClearUp();
    m_file = path;
    const QByteArray name = PathText::encode(path);
    // Opened just to get a precise errno, as Load reports no more than success or failure.
    // O_NONBLOCK keeps the open from waiting on a named pipe.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) raiseSysRes(kLoadOrTypesError, errno);
    ::close(fd);
    auto pe = std::make_unique<clsPEInfo>();
    if (!pe->Load(path)) raiseSysRes(kLoadOrTypesError, ENOEXEC);
    m_module = std::move(pe);
}

int32_t cSysRes::GetResourceTypes() {
    ClearResourceTypes();
    const int32_t result = mResource::GetResourceTypes(*this);
    if (result == 0) {
        // Saved before the clearing, which could change errno. The second clearing drops types
        // collected before the failure.
        const int code = errno;
        ClearResourceTypes();
        raiseSysRes(kLoadOrTypesError, code);
    }
    return result;
}

// Gives the name of a named type, otherwise its number. Out of range it gives an invalid QVariant,
// which GetResourceNames tests for.
QVariant cSysRes::ResourceType(int32_t position) const {
    if (position < 1 || position > m_types.size()) return {};
    const TypeEntry& t = m_types[position - 1];
    return t.name.isEmpty() ? QVariant(t.id) : QVariant(t.name);
}

int32_t cSysRes::IndexOfResourceType(int32_t typeId) const {
    for (int32_t i = 0; i < m_types.size(); ++i)
        if (m_types[i].id == typeId) return i + 1;
    return 0;
}

QString cSysRes::ResourceTypeName(int32_t typeId) {
    static const char* const kNames[] = {nullptr,         "Cursor",        "Bitmap",       "Icon",   "Menu",
                                         "Dialog",        "String",        "Font Directory", "Font", "Accelerators",
                                         "RC Data",       "Message Table", "Group Cursor", nullptr,  "Group Icon",
                                         nullptr,         "Version",       "Dialog Include", nullptr, "VXD",
                                         "VXD",           "Animated Cursor", "Animated Icon", "HTML"};
    // Numbers beyond the table and its gaps fall through: 13 gives "Other (13)".
    if (typeId >= 0 && typeId < int32_t(std::size(kNames)) && kNames[typeId]) return QLatin1String(kNames[typeId]);
    return QStringLiteral("Other (") + QString::number(typeId) + QLatin1Char(')');
}

int32_t cSysRes::GetResourceNames(int32_t typePosition) {
    ClearResourceNames(typePosition);
    m_currentType = typePosition;
    // Claimed before the names are fetched, since AddResourceName appends to the current list and
    // drops names when there is none.
    m_currentList = ClaimNameList(typePosition);
    const QVariant type = ResourceType(typePosition);
    // A position without a type sets ENODATA and is raised below like any other failure.
    const int32_t result = type.isValid() ? mResource::GetResourceNames(*this, type) : (errno = ENODATA, 0);
    if (result == 0) raiseSysRes(kNamesError, errno);
    return result;
}

int32_t cSysRes::ResourceNameCount(int32_t typePosition) const {
    const int32_t list = FindNameList(typePosition);
    return list ? int32_t(m_nameLists[list - 1].names.size()) : 0;
}

QVariant cSysRes::ResourceName(int32_t typePosition, int32_t namePosition) const {
    const int32_t list = FindNameList(typePosition);
    if (!list || namePosition < 1 || namePosition > m_nameLists[list - 1].names.size()) return {};
    return m_nameLists[list - 1].names[namePosition - 1];
}

// The lists survive this, so types and names already fetched can still be read.
void cSysRes::UnloadModule() { m_module.reset(); }

void cSysRes::ClearUp() {
    UnloadModule();
    ClearResourceTypes();
    ClearResourceNames(0);
}

void cSysRes::AddResourceType(int32_t typeId, const QString& typeName) { m_types.append(TypeEntry{typeId, typeName}); }

void cSysRes::AddResourceName(int32_t nameId, const QString& name) {
    if (m_currentList < 1 || m_currentList > m_nameLists.size()) return;
    m_nameLists[m_currentList - 1].names.append(nameId != 0 ? QVariant(nameId) : QVariant(name));
}

void cSysRes::ClearResourceNames(int32_t typePosition) {
    if (typePosition == 0) {
        m_nameLists.clear();
        return;
    }
    if (const int32_t list = FindNameList(typePosition)) {
        // The entry is freed but stays in place, because removing it would shift the numbers of
        // the lists behind it, m_currentList among them.
        m_nameLists[list - 1].owner = 0;
        m_nameLists[list - 1].names.clear();
    }
}

int32_t cSysRes::FindNameList(int32_t typePosition) const {
    if (typePosition <= 0) return 0;  // owner 0 marks free entries
    for (int32_t i = 0; i < m_nameLists.size(); ++i)
        if (m_nameLists[i].owner == typePosition) return i + 1;
    return 0;
}

// Returns the list the type already owns, else a free entry, else a new one. With owners 1, 0 and
// 3, a claim for 5 takes entry 2. The search runs to the end before a free entry is used, so a
// type cannot get two lists.
int32_t cSysRes::ClaimNameList(int32_t typePosition) {
    int32_t freeEntry = 0;
    for (int32_t i = 0; i < m_nameLists.size(); ++i) {
        if (m_nameLists[i].owner == typePosition) return i + 1;
        if (m_nameLists[i].owner == 0) freeEntry = i + 1;
    }
    if (freeEntry) {
        m_nameLists[freeEntry - 1].owner = typePosition;
        return freeEntry;
    }
    m_nameLists.append(NameList{typePosition, {}});
    return int32_t(m_nameLists.size());
}
