/*
 * Builds the exception that carries a fault, its file and its place of origin, and tells by the
 * fault whether to retry.
 */
#include "base/error.h"

#include <QFileInfo>

namespace tolvik::inline base {

Error::Error(Fault fault, const QString& message, QString file, std::source_location where)
    : std::runtime_error(message.toStdString()), fault_(fault), file_(std::move(file)), where_(where)
{
}

QString Error::origin() const
{
    // Folder and extension are dropped, as in "number:452".
    return QFileInfo(where_.file_name()).baseName() + ':' + QString::number(where_.line());
}

bool Error::canRetry() const
{
    return fault_ == Fault::FileInUse || fault_ == Fault::TableInUse || fault_ == Fault::RecordLocked ||
           fault_ == Fault::CannotWrite;
}

} // namespace tolvik::inline base
