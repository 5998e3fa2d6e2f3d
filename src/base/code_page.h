#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <array>

namespace tolvik::inline base {

/// A one-byte character set.
class CodePage {
public:
    /// The code page of our tables and of the files that we write.
    static const CodePage& windows1252();
    static const CodePage& windows1257();
    static const CodePage& dos437();
    static const CodePage& dos850();

    /// One byte for each character. A letter that the code page lacks loses its accent, or becomes "?".
    QByteArray encode(const QString& text) const;
    QString decode(QByteArrayView bytes) const;

private:
    explicit CodePage(const char* name);

    std::array<QChar, 256> letters_;
    QHash<QChar, char> bytes_;
};

} // namespace tolvik::inline base
