#include "ui/cSharedFunctions.h"
#include "core/Proc.h"

cSharedFunctions::cSharedFunctions() : cObject(QStringLiteral("cSharedFunctions")) {}

cSharedFunctions::~cSharedFunctions() = default;

void cSharedFunctions::cleanUpSharedClasses() {
    const QString trace = className() + QStringLiteral("cleanUpSharedClasses");
    traceLine(trace);
    using Shared = std::pair<std::unique_ptr<cObject>*, const char*>;
    for (const auto& [ref, name] : {Shared{&cFindFiles, "m.cFindFiles"}, Shared{&cFileInfoForm, "m.cFileInfoForm"},
                                    Shared{&cCompareForm, "m.cCompareForm"}, Shared{&cHexdump, "m.cHexdump"}}) {
        try {
            clearObj(*ref, QString::fromLatin1(name));
        } catch (...) {
            ref->reset();
        }
    }
    traceLine(QStringLiteral("EXIT") + trace);
}
