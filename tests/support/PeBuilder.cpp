#include "PeBuilder.h"
#include <QHash>
#include <QtEndian>

namespace {
void putU16(QByteArray& b, qsizetype at, uint16_t v) {
    if (b.size() < at + 2) b.resize(at + 2, '\0');
    qToLittleEndian(v, b.data() + at);
}
void putU32(QByteArray& b, qsizetype at, uint32_t v) {
    if (b.size() < at + 4) b.resize(at + 4, '\0');
    qToLittleEndian(v, b.data() + at);
}
void putU64(QByteArray& b, qsizetype at, uint64_t v) {
    if (b.size() < at + 8) b.resize(at + 8, '\0');
    qToLittleEndian(v, b.data() + at);
}
void align(QByteArray& b, int n) {
    while (b.size() % n) b.append('\0');
}
}  // namespace

QByteArray PeBuilder::build() const {
    // The section's contents, addressed by RVA = kSectionRva + offset.
    QByteArray sec(16, '\0');
    auto rva = [](qsizetype off) { return uint32_t(kSectionRva + off); };
    uint32_t importRva = 0, importSize = 0, exportRva = 0, exportSize = 0;
    if (!imports.isEmpty()) {
        const qsizetype descriptors = sec.size();
        sec.resize(sec.size() + 20 * (imports.size() + 1), '\0');
        importRva = rva(descriptors);
        importSize = uint32_t(20 * (imports.size() + 1));
        const int width = pe64 ? 8 : 4;
        for (int m = 0; m < imports.size(); ++m) {
            const Import& imp = imports[m];
            align(sec, 8);
            const qsizetype name = sec.size();
            sec.append(imp.module).append('\0');
            align(sec, 8);
            // The same thunks twice: lookup table, then address table.
            QList<qsizetype> tables;
            QList<uint64_t> entries;
            for (const Thunk& t : imp.thunks) {
                if (t.name.isEmpty()) {
                    entries.append(t.number | (pe64 ? (uint64_t(1) << 63) : uint64_t(0x80000000)));
                } else {
                    align(sec, 2);
                    const qsizetype hint = sec.size();
                    sec.resize(sec.size() + 2, '\0');
                    putU16(sec, hint, t.number);
                    sec.append(t.name).append('\0');
                    entries.append(rva(hint));
                }
            }
            for (int k = 0; k < 2; ++k) {
                align(sec, 8);
                tables.append(sec.size());
                for (uint64_t e : entries) {
                    if (pe64) putU64(sec, sec.size(), e); else putU32(sec, sec.size(), uint32_t(e));
                }
                sec.resize(sec.size() + width, '\0');
            }
            const qsizetype d = descriptors + 20 * m;
            putU32(sec, d, rva(tables[0]));
            putU32(sec, d + 4, imp.bound ? 0xFFFFFFFFu : 0);
            putU32(sec, d + 12, rva(name));
            // A bound import's address table holds addresses, not names: make it garbage.
            putU32(sec, d + 16, imp.bound ? 0x7FFFFFF0u : rva(tables[1]));
        }
    }
    if (exportBase) {
        align(sec, 8);
        const qsizetype dir = sec.size();
        sec.resize(sec.size() + 40, '\0');
        exportRva = rva(dir);
        exportSize = 40;
        QList<uint32_t> nameRvas;
        for (const Export& e : exports) {
            nameRvas.append(rva(sec.size()));
            sec.append(e.name).append('\0');
        }
        align(sec, 4);
        const qsizetype names = sec.size();
        for (uint32_t r : nameRvas) putU32(sec, sec.size(), r);
        const qsizetype ords = sec.size();
        for (const Export& e : exports) putU16(sec, sec.size(), uint16_t(e.row));
        putU32(sec, dir + 16, *exportBase);
        putU32(sec, dir + 20, exportFunctions);
        putU32(sec, dir + 24, uint32_t(exports.size()));
        putU32(sec, dir + 32, rva(names));
        putU32(sec, dir + 36, rva(ords));
    }
    uint32_t resourceRva = 0, resourceSize = 0;
    if (!resources.isEmpty()) {
        align(sec, 8);
        const qsizetype root = sec.size();
        resourceRva = rva(root);
        // Group by type, then by name, keeping first-seen order.
        auto key = [](const Resource& r) { return r.name.isEmpty() ? QString::number(r.nameId) : r.name; };
        // A type is known by its name when it has one, else by its number.
        auto typeKey = [](const Resource& r) { return r.typeName.isEmpty() ? QString::number(r.type) : r.typeName; };
        // Types in first-seen order, each with its names in first-seen order and each name's
        // resources in order (one pass: a test may ask for thousands of resources).
        QList<QString> types;
        QList<const Resource*> typeFirst;
        QHash<QString, QList<QString>> namesOf;
        QHash<QString, QList<const Resource*>> langsOf;  // by type key + "\n" + name key
        for (const Resource& r : resources) {
            if (!namesOf.contains(typeKey(r))) {
                types.append(typeKey(r));
                typeFirst.append(&r);
            }
            QList<const Resource*>& same = langsOf[typeKey(r) + QLatin1Char('\n') + key(r)];
            if (same.isEmpty()) namesOf[typeKey(r)].append(key(r));
            same.append(&r);
        }
        auto dirHeader = [&](qsizetype at, int named, int ids) {
            sec.resize(at + 16 + 8 * (named + ids), '\0');
            putU16(sec, at + 12, uint16_t(named));
            putU16(sec, at + 14, uint16_t(ids));
        };
        // Named types are counted apart (they come first in a well-formed tree).
        int namedTypes = 0;
        for (const Resource* r : typeFirst) namedTypes += r->typeName.isEmpty() ? 0 : 1;
        dirHeader(root, namedTypes, int(types.size()) - namedTypes);
        QList<std::pair<qsizetype, const Resource*>> leaves;
        for (int t = 0; t < types.size(); ++t) {
            const QList<QString> names = namesOf.value(types[t]);
            const qsizetype typeDir = sec.size();
            dirHeader(typeDir, 0, 0);
            sec.resize(typeDir + 16 + 8 * names.size(), '\0');
            putU16(sec, typeDir + 14, uint16_t(names.size()));
            uint32_t typeField = typeFirst[t]->type;
            if (!typeFirst[t]->typeName.isEmpty()) {
                align(sec, 2);
                const qsizetype str = sec.size();
                putU16(sec, str, uint16_t(typeFirst[t]->typeName.size()));
                for (QChar c : typeFirst[t]->typeName) putU16(sec, sec.size(), c.unicode());
                typeField = 0x80000000u | uint32_t(str - root);
            }
            putU32(sec, root + 16 + 8 * t, typeField);
            putU32(sec, root + 16 + 8 * t + 4, 0x80000000u | uint32_t(typeDir - root));
            for (int n = 0; n < names.size(); ++n) {
                const QList<const Resource*> langs = langsOf.value(types[t] + QLatin1Char('\n') + names[n]);
                const qsizetype nameDir = sec.size();
                dirHeader(nameDir, 0, int(langs.size()));
                const Resource& first = *langs.front();
                uint32_t nameField = first.nameId;
                if (!first.name.isEmpty()) {
                    align(sec, 2);
                    const qsizetype str = sec.size();
                    putU16(sec, str, uint16_t(first.name.size()));
                    for (QChar c : first.name) putU16(sec, sec.size(), c.unicode());
                    nameField = 0x80000000u | uint32_t(str - root);
                }
                putU32(sec, typeDir + 16 + 8 * n, nameField);
                putU32(sec, typeDir + 16 + 8 * n + 4, 0x80000000u | uint32_t(nameDir - root));
                for (int l = 0; l < langs.size(); ++l) {
                    align(sec, 4);
                    const qsizetype leaf = sec.size();
                    sec.resize(leaf + 16, '\0');
                    putU32(sec, nameDir + 16 + 8 * l, langs[l]->language);
                    putU32(sec, nameDir + 16 + 8 * l + 4, uint32_t(leaf - root));
                    leaves.append({leaf, langs[l]});
                }
            }
        }
        for (const auto& [leaf, r] : leaves) {
            align(sec, 4);
            putU32(sec, leaf, rva(sec.size()));
            putU32(sec, leaf + 4, uint32_t(r->data.size()));
            sec.append(r->data);
        }
        resourceSize = uint32_t(sec.size() - root);
    }
    align(sec, 0x200);

    QByteArray img(kSectionRaw, '\0');
    img[0] = 'M';
    img[1] = 'Z';
    putU32(img, 0x3C, kNtOffset);
    const uint32_t nt = kNtOffset;
    img.replace(nt, 4, QByteArray("PE\0\0", 4));
    putU16(img, nt + 4, machine);
    putU16(img, nt + 6, 1);
    const uint16_t optSize = pe64 ? 240 : 224;
    putU16(img, nt + 20, optSize);
    putU16(img, nt + 22, 0x0102);
    const uint32_t o = optionalHeaderOffset();
    putU16(img, o, pe64 ? 0x20B : 0x10B);
    img[o + 2] = char(linkerMajor);
    img[o + 3] = char(linkerMinor);
    if (pe64) putU64(img, o + 24, (uint64_t(imageBase) << 32) | 0x1000); else putU32(img, o + 28, imageBase);
    putU32(img, o + 32, 0x1000);
    putU32(img, o + 36, 0x200);
    putU16(img, o + 40, osMajor);
    putU16(img, o + 42, osMinor);
    putU16(img, o + 44, imageMajor);
    putU16(img, o + 46, imageMinor);
    putU16(img, o + 48, subsysMajor);
    putU16(img, o + 50, subsysMinor);
    putU32(img, o + 56, kSectionRva + uint32_t(sec.size()));
    putU32(img, o + 60, kSectionRaw);
    putU32(img, o + 64, checkSum);
    putU16(img, o + 68, subsystem);
    putU32(img, o + (pe64 ? 108 : 92), 16);
    putU32(img, dataDirectoryOffset(0), exportRva);
    putU32(img, dataDirectoryOffset(0) + 4, exportSize);
    putU32(img, dataDirectoryOffset(1), importRva);
    putU32(img, dataDirectoryOffset(1) + 4, importSize);
    putU32(img, dataDirectoryOffset(2), resourceRva);
    putU32(img, dataDirectoryOffset(2) + 4, resourceSize);
    const uint32_t s = sectionHeaderOffset();
    img.replace(s, 8, QByteArray(".rdata\0\0", 8));
    putU32(img, s + 8, uint32_t(sec.size()));
    putU32(img, s + 12, kSectionRva);
    putU32(img, s + 16, uint32_t(sec.size()));
    putU32(img, s + 20, kSectionRaw);
    putU32(img, s + 36, sectionFlags);
    img.resize(kSectionRaw, '\0');
    return img + sec;
}

QByteArray PeBuilder::versionNode(const QString& key, uint16_t type, const QByteArray& value, uint16_t valueLength,
                                  const QList<QByteArray>& children) {
    QByteArray n(6, '\0');
    for (QChar c : key) putU16(n, n.size(), c.unicode());
    putU16(n, n.size(), 0);
    align(n, 4);
    n.append(value);
    for (const QByteArray& c : children) {
        align(n, 4);
        n.append(c);
    }
    putU16(n, 0, uint16_t(n.size()));
    putU16(n, 2, valueLength);
    putU16(n, 4, type);
    return n;
}

QByteArray PeBuilder::versionBlock(std::array<uint32_t, 13> fixed, std::optional<uint32_t> translation,
                                   const QString& table, const QList<QPair<QString, QString>>& strings) {
    if (fixed[0] == 0) fixed[0] = 0xFEEF04BD;
    if (fixed[1] == 0) fixed[1] = 0x00010000;
    QByteArray fixedBytes;
    for (uint32_t v : fixed) putU32(fixedBytes, fixedBytes.size(), v);
    QList<QByteArray> values;
    for (const auto& [name, text] : strings) {
        QByteArray chars;
        for (QChar c : text) putU16(chars, chars.size(), c.unicode());
        putU16(chars, chars.size(), 0);
        values.append(versionNode(name, 1, chars, uint16_t(text.size() + 1)));
    }
    QList<QByteArray> top;
    top.append(versionNode("StringFileInfo", 1, {}, 0, {versionNode(table, 1, {}, 0, values)}));
    if (translation) {
        QByteArray t;
        putU32(t, 0, *translation);
        top.append(versionNode("VarFileInfo", 1, {}, 0, {versionNode("Translation", 0, t, 4)}));
    }
    return versionNode("VS_VERSION_INFO", 0, fixedBytes, 52, top);
}
