#include "shell/FunctionFactory.h"
#include "ui/cFunctionObject.h"
#include "panes/cDuplicates.h"
#include "panes/cFoundFiles.h"
#include "ui/cSelectOps.h"
#include "ui/cWastedSpace.h"
#include "core/AppError.h"
#include <map>
#include <vector>

namespace FunctionFactoryDetail {
struct ProgramClass {
    const char* className;
    FunctionFactory::Maker maker;
};

// The program's own function objects, by the class name the dispatcher asks for. Each subsystem
// adds its line here when its class exists.
const std::vector<ProgramClass>& programClasses() {
    static const std::vector<ProgramClass> list = {
        {"cDuplicates", [] { return std::make_shared<cDuplicates>(); }},
        {"cFoundFiles", [] { return std::make_shared<cFoundFiles>(); }},
        {"cSelectOps", [] { return std::make_shared<cSelectOps>(); }},
        {"cWastedSpace", [] { return std::make_shared<cWastedSpace>(); }},
    };
    return list;
}

std::map<QString, FunctionFactory::Maker>& overrides() {
    static std::map<QString, FunctionFactory::Maker> m;
    return m;
}
}
using namespace FunctionFactoryDetail;

void FunctionFactory::add(const QString& className, Maker maker) { overrides()[className] = std::move(maker); }

void FunctionFactory::remove(const QString& className) { overrides().erase(className); }

bool FunctionFactory::has(const QString& className) {
    if (overrides().count(className)) return true;
    for (const ProgramClass& c : programClasses())
        if (className == QLatin1String(c.className)) return true;
    return false;
}

std::shared_ptr<cFunctionObject> FunctionFactory::make(const QString& className) {
    std::shared_ptr<cFunctionObject> made;
    bool known = false;
    if (auto it = overrides().find(className); it != overrides().end()) {
        known = true;
        if (it->second) made = it->second();
    } else {
        for (const ProgramClass& c : programClasses()) {
            if (className != QLatin1String(c.className)) continue;
            known = true;
            made = c.maker();
            break;
        }
    }
    // A class that is listed but cannot be made is an error of its caller, not "not programmed".
    if (known && !made) throw AppError(429, QStringLiteral("Can't create object"), className);
    return made;
}

FunctionFactory::Services& FunctionFactory::services() {
    static Services s;
    return s;
}

FunctionFactory::Scoped::Scoped(QString className, Maker maker) : m_className(std::move(className)) {
    add(m_className, std::move(maker));
}

FunctionFactory::Scoped::~Scoped() { remove(m_className); }
