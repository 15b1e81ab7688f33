#include "platform/ZipMemberDelete.h"
#include "platform/PinnedFile.h"
#include "platform/Toolbox.h"
#include <zip.h>

namespace ZipMemberDeleteParts {
// Closes without writing unless committed; libzip then writes a temporary file beside the
// archive and renames it over the archive.
class OpenArchive {
public:
    explicit OpenArchive(zip_t* za) : m_za(za) {}
    ~OpenArchive() {
        if (m_za) zip_discard(m_za);
    }
    OpenArchive(const OpenArchive&) = delete;  // one owner closes the archive
    OpenArchive& operator=(const OpenArchive&) = delete;
    zip_t* get() const { return m_za; }
    // Writes the changes; false (with the archive left as it was) on failure.
    bool commit(QString* errorText) {
        if (zip_close(m_za) == 0) {
            m_za = nullptr;
            return true;
        }
        if (errorText) *errorText = QString::fromUtf8(zip_strerror(m_za));
        return false;
    }

private:
    zip_t* m_za;
};
}
using namespace ZipMemberDeleteParts;

ZipMemberDelete::Result ZipMemberDelete::run(const QByteArray& archive, const PinnedFile& expected, const QString& member,
                                             QString* errorText) {
    if (!expected.stillAt(archive)) {
        if (errorText) *errorText = QStringLiteral("The archive is no longer the file that was listed");
        return Result::Failed;
    }
    int code = 0;
    OpenArchive za(zip_open(archive.constData(), 0, &code));
    if (!za.get()) {
        if (errorText) {
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            *errorText = QString::fromUtf8(zip_error_strerror(&error));
            zip_error_fini(&error);
        }
        return Result::Failed;
    }
    const QByteArray name = member.toUtf8();
    const zip_int64_t index = zip_name_locate(za.get(), name.constData(), 0);
    if (index < 0) return Result::NotFound;
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (zip_delete(za.get(), static_cast<zip_uint64_t>(index)) != 0) {
        if (errorText) *errorText = QString::fromUtf8(zip_strerror(za.get()));
        return Result::Failed;
    }
    if (count > 1) return za.commit(errorText) ? Result::Deleted : Result::Failed;
    // The last member: the archive itself goes, by its pinned name, instead of an empty archive.
    if (expected.unlinkAt(archive) != 0) {
        if (errorText) *errorText = stamErrorText();
        return Result::Failed;
    }
    return Result::ArchiveRemoved;
}
