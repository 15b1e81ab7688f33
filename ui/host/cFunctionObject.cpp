#include "ui/host/cFunctionObject.h"
#include "core/AppError.h"
#include "ui/host/FormHost.h"

cFunctionObject::cFunctionObject(QString className, int traceLines) : cObject(std::move(className), traceLines) {}

cFunctionObject::~cFunctionObject() = default;

void cFunctionObject::widgetsLoad(const QString& whoCalled, bool useNovell) {
    (void)whoCalled;
    (void)useNovell;
}

bool cFunctionObject::beginJob(bool useNovell) {
    (void)useNovell;
    return false;
}

bool cFunctionObject::fastFindFile(const QString& drive, const QString& fileName) {
    (void)drive;
    (void)fileName;
    return false;
}

bool cFunctionObject::hasMember(const QString& name) const { return m_members.count(name) > 0; }

QVariant cFunctionObject::callByName(const QString& name, const QVariantList& args) {
    auto it = m_members.find(name);
    if (it == m_members.end())
        throw AppError(438, QStringLiteral("Object doesn't support this property or method"), className());
    return it->second(args);
}

void cFunctionObject::addMember(const QString& name, Member fn) { m_members[name] = std::move(fn); }

cFunctionObject::Member cFunctionObject::memberOf(const QString& name) const {
    const auto it = m_members.find(name);
    return it == m_members.end() ? Member() : it->second;
}

FormHost* cFunctionObject::host() const { return m_host ? m_host : FormHost::main(); }
