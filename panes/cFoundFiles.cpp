#include "panes/cFoundFiles.h"
#include "core/GridColumn.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"
#include "search/Operation.h"
#include "search/cSearchCriteria.h"

cFoundFiles::cFoundFiles() : cResultPane(QStringLiteral("cFoundFiles")) {}

cFoundFiles::~cFoundFiles() = default;

QString cFoundFiles::columnHeaders(qint16 displayType, bool archiveMembers, bool useNovell, bool ntOwner) {
    QString headers = GridColumn::fileList(archiveMembers);
    if (useNovell) headers += QStringLiteral("|Owner|Accessed By");
    if (ntOwner) headers += QStringLiteral("|NT Owner");
    switch (displayType) {
    case 22:
        headers += QStringLiteral("|Company|File Version|Description|Copyright|Trademarks|Environment|EXE Name|EXE Type|"
                                  "Internal Name|Orig. File Name|Private Build|Product Name|Product Version|Special Build|"
                                  "Comments|Time Stamp");
        break;
    case 23:
        headers += QStringLiteral("|Doc App Name|Doc Name|Doc Title|Doc Author|Doc Comments|Doc Subject|Doc Category|"
                                  "Doc Date Created|Doc Last Printed|Doc Last Save|Doc Editing Time|Doc Version|"
                                  "Doc Revision|Doc Company|Doc Manager|Doc CLSID|Doc Program ID|Doc Word Count|"
                                  "Doc Page Count|Doc Para Count|Doc Line Count|Doc Char Count|Doc Count/w Spaces|"
                                  "Doc Byte Count|Doc Slide Count|Doc Hidden Slides|Doc Presentation Notes|"
                                  "Doc Presentation Format|Doc Media Clips|Doc Edited By|Doc Template Name|Macros");
        break;
    case 27:
        headers += QStringLiteral("|Link Type|Resolved|Link Description|Target|Target Type|Starting Folder|Window Style|"
                                  "Hot Key|Icon File|Command Line|PIDL");
        break;
    default: break;
    }
    return headers;
}

QString cFoundFiles::titleCaption() const {
    switch (m_displayType) {
    case 2: return QStringLiteral("These are the files that were found by the search.");
    case 22: return QStringLiteral("These are the Application files found by the search.");
    case 23: return QStringLiteral("These are the MS Office files found by the search.");
    case 27: return QStringLiteral("These are the .LNK & .PIF Files found by the search.");
    default: return QString();
    }
}

bool cFoundFiles::beginJob(bool useNovell) {
    const QString t = className() + QStringLiteral("beginJob");
    Proc p(t);
    bool result = true;
    auto leave = [&] { return false; };
    if (!m_criteria) return leave();
    if (!p.step(2, [&] {
            m_engine = cFindFiles::create();
            m_engine->regClass(QStringLiteral("m.cFindFiles"), className());
            m_engine->objectName(QLatin1Char('[') + className() + QStringLiteral(":cFindFiles]"));
        }))
        return leave();
    if (!p.step(3, [&] {
            const cSessionOptions* o = ProcessContext::sessionOptions();
            m_engine->colHeaders(columnHeaders(m_displayType, m_criteria->zips() > 0, useNovell, o && o->showNTOwnership()));
        }))
        return leave();
    if (!p.step(5, [&] { m_engine->currentOperation(static_cast<Operation>(m_displayType)); })) return leave();
    if (!p.step(6, [&] { m_engine->acceptSearchSpecs(m_criteria->spec()); })) return leave();
    // An error box answered Ignore passes the step over without a display: false as well.
    bool ran = false;
    p.step(7, [&] {
        result = m_engine->acceptFolderDictionary(m_criteria->provideFolderDictionary(), t);
        ran = true;
    });
    if (!ran) result = false;
    if (result) p.step(8, [&] {
            if (m_engine) m_engine->checkForDeleted();
        });
    return result;
}
