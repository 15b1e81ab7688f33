#pragma once
#include "core/cObject.h"
#include "files/formats/clsPEInfo.h"
#include <QList>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>

// Lists the resource types of a PE file, and the names of a chosen type, by position (1-based).
// The file is read, never loaded or run; the lists outlive UnloadModule and are emptied by
// ClearUp and by every assignment to File. Failures throw AppError 0x80040419 / 0x8004041A.
class cSysRes : public cObject {
public:
    cSysRes();
    ~cSysRes() override;

    const QString& File() const { return m_file; }
    void File(const QString& path);
    // Nonzero while a module is read in; 0 stands for the running program, which is no PE.
    int32_t hModule() const { return m_module ? 1 : 0; }
    int32_t GetResourceTypes();
    int32_t ResourceTypeCount() const { return int32_t(m_types.size()); }
    // The type's name when it has one, else its id; an invalid QVariant outside the list.
    QVariant ResourceType(int32_t position) const;
    int32_t IndexOfResourceType(int32_t typeId) const;
    static QString ResourceTypeName(int32_t typeId);
    int32_t GetResourceNames(int32_t typePosition);
    int32_t ResourceNameCount(int32_t typePosition) const;
    QVariant ResourceName(int32_t typePosition, int32_t namePosition) const;
    void UnloadModule();
    void ClearUp();

    // Called by the enumeration in mResource.
    void AddResourceType(int32_t typeId, const QString& typeName);
    void AddResourceName(int32_t nameId, const QString& name);
    const clsPEInfo* module() const { return m_module.get(); }

private:
    struct TypeEntry {
        int32_t id = 0;
        QString name;
    };
    struct NameList {
        int32_t owner = 0;  // type position; 0 marks a free entry
        QList<QVariant> names;
    };
    void ClearResourceTypes() { m_types.clear(); }
    void ClearResourceNames(int32_t typePosition);
    int32_t FindNameList(int32_t typePosition) const;
    int32_t ClaimNameList(int32_t typePosition);

    QString m_file;
    std::unique_ptr<clsPEInfo> m_module;
    QList<TypeEntry> m_types;
    QList<NameList> m_nameLists;
    int32_t m_currentType = 0;
    int32_t m_currentList = 0;
};
