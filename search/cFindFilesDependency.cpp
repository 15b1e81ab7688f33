// The dependency analysis: the libraries each found program imports, located as the dynamic
// linker locates them, each recorded under the path it was found at with the importing entries.
#include "core/DoEvents.h"
#include "platform/PathText.h"
#include "core/Proc.h"
#include "platform/ElfImports.h"
#include "search/SearchHost.h"
#include "search/cFFUtil.h"
#include "search/cFindFiles.h"
#include <QFile>

void cFindFiles::determineDependency() {
    if (m_stopNow || !m_dependencies) return;
    Proc p(m_traceTag + QStringLiteral("determineDependency"));
    const qint32 upper = filesFound() - 1;
    m_host.setProgressMax(upper);
    for (qint32 i = 0; i <= upper; ++i) {
        if (m_stopNow) return;
        const QByteArray full = withSeparator(m_store.folderPath(m_store.aFF.at(i).folder)) + m_store.name(i);
        traceLine(PathText::decode(full));
        // Program images of the executable readers (PE) list nothing until that reader exists.
        const ElfImports imports = ElfImports::read(full);
        if (imports.isElf && !imports.needed.isEmpty()) {
            for (const QByteArray& name : imports.needed) {
                if (m_stopNow) return;
                // Names keep their case: "libX11.so.6" is not "libx11.so.6".
                const QString found = m_util->FindDependencyFile(PathText::decode(full), PathText::decode(name));
                if (found.isEmpty()) continue;
                if (QString* item = m_dependencies->find(found)) *item += QLatin1Char('|') + QString::number(i);
                else m_dependencies->add(found, QString::number(i));
            }
            if (m_stopNow) return;
            if (i % 50 == 0) m_host.setProgressValue(upper - i);
        }
        DoEventsOnSlice();
    }
}
