/*
 * Translates between Unicode text and one-byte character sets through two tables, which the
 * constructor fills from Qt's decoder: an array for decoding and a hash for encoding. Each page is
 * built on its first use and shared from then on. Both directions give one unit out for each unit
 * in, so fixed column widths survive.
 */
#include "base/code_page.h"

#include "base/error.h"

#include <QStringDecoder>

namespace tolvik::inline base {

CodePage::CodePage(const char* name)
{
    QStringDecoder decoder(name);
    if (!decoder.isValid())
        throw Error(Fault::Unexpected, QString("Kooditabel %1 puudub.").arg(name));
    for (int code = 0; code < 256; ++code) {
        const char byte = static_cast<char>(code);
        const QString letter = code < 128 ? QString(QChar(code)) : QString(decoder(QByteArrayView(&byte, 1)));
        // A byte with an empty result decodes as "?" and gets no entry for encoding.
        letters_[code] = letter.isEmpty() ? QChar('?') : letter.front();
        if (!letter.isEmpty())
            bytes_.insert(letter.front(), byte);
    }
}

const CodePage& CodePage::windows1252()
{
    static const CodePage page("windows-1252");
    return page;
}

const CodePage& CodePage::windows1257()
{
    static const CodePage page("windows-1257");
    return page;
}

const CodePage& CodePage::dos437()
{
    static const CodePage page("IBM437");
    return page;
}

const CodePage& CodePage::dos850()
{
    static const CodePage page("IBM850");
    return page;
}

QByteArray CodePage::encode(const QString& text) const
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    std::ranges::transform(text, bytes.begin(), [this](QChar letter) {
        if (letter.unicode() < 128)
            return letter.toLatin1();
        if (const auto known = bytes_.constFind(letter); known != bytes_.cend())
            return *known;
        // The decomposition starts with the base letter: "ā", which windows-1252 lacks, splits
        // into "a" and a macron, so "a" is written.
        const QString parts = letter.decomposition();
        return parts.isEmpty() ? '?' : bytes_.value(parts.front(), '?');
    });
    return bytes;
}

QString CodePage::decode(QByteArrayView bytes) const
{
    QString text(bytes.size(), Qt::Uninitialized);
    std::ranges::transform(bytes, text.begin(), [this](char byte) { return letters_[static_cast<uchar>(byte)]; });
    return text;
}

} // namespace tolvik::inline base
