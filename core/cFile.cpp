/*
 * Looks one file up and spreads the result over the fields the getters answer from. The work runs
 * as five steps in a fixed order: the lookup gives size, attributes and times, the split name
 * gives the extension, and the extension picks the type description. A step that does not succeed
 * ends the assignment there.
 */
#include "core/cFile.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/cFileAssociations.h"
#include "core/cSplitFileName.h"
#include "platform/FileStat.h"
#include <memory>
#include "core/ProcessContext.h"

cFile::cFile() : cObject(QStringLiteral("cFile")) {}

void cFile::fileName(const QString& name) {
    // Retry repeats a step; Abort and Ignore both end the assignment, leaving later facts as
    // they were, and never end the program.
    Proc p(className() + QStringLiteral("fileName:") + name, ErrorPreset::leaveOnAbortIgnore());
    // During program exit nothing is looked up, and even the name stays that of the previous file.
    if (AppState::exitFlag) return;
    // Declared outside the steps because they pass from one to another: step 1 makes the splitter
    // that step 4 uses, and step 2 reads the facts that step 3 stores.
    std::unique_ptr<cSplitFileName> splitter;
    FileStat::Facts facts;
    if (!p.step(1, [&] {
            splitter = std::make_unique<cSplitFileName>();
            splitter->regClass(QStringLiteral("cSplit"), className());
            m_fileName = name;
        }))
        return;
    if (!p.step(2, [&] {
            facts = FileStat::lookup(name);
            m_fileSize = facts.size;
            m_fileExists = facts.exists;
        }))
        return;
    if (!p.step(3, [&] {
            m_attributes = facts.attributes;
            m_lastWriteTime = facts.lastWriteTime;
            m_lastAccessTime = facts.lastAccessTime;
            m_creationTime = facts.creationTime;
        }))
        return;
    if (!p.step(4, [&] {
            splitter->splitFullName(name);
            splitter->splitPath();
            m_fileNameOnly = splitter->splitFullFileName();
            m_path = splitter->splitfullPathName();
            m_ext = splitter->splitFileExt();
            m_pathOnly = splitter->splitPathName();
            m_drive = splitter->splitDrive();
        }))
        return;
    p.step(5, [&] {
        // Registered name, then the joined repeated descriptions, then the single description.
        const cFileAssociations* tables = ProcessContext::fileAssociations();
        QString type;
        if (tables) {
            // The first two lookups answer an empty text when they have nothing, which lets the
            // next one try. getAsso answers "Unknown" instead, so it has to come last.
            type = tables->regId(m_ext);
            if (type.isEmpty()) type = tables->getAuxAsso(m_ext);
            if (type.isEmpty()) type = tables->getAsso(m_ext);
        }
        m_fType = type.isEmpty() ? QStringLiteral("Unknown") : type;
    });
}
