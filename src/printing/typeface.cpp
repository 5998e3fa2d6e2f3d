#include "printing/typeface.h"

#include <QFontMetricsF>

namespace tolvik::printing {

Typeface::Typeface(const QStringList& families, bool bold) : font_(families)
{
    font_.setBold(bold);
    font_.setKerning(false);
    font_.setHintingPreference(QFont::PreferNoHinting);
    constexpr qreal sampleSize = 50;
    const QFontMetricsF metrics(font(sampleSize));
    for (size_t letter = 0; letter < advances_.size(); ++letter)
        advances_[letter] = metrics.horizontalAdvance(QChar(int(letter))) / (sampleSize * drawingScale);
}

const Typeface& Typeface::regular()
{
    static const Typeface face({"Arial", "Liberation Sans"}, false);
    return face;
}

const Typeface& Typeface::bold()
{
    static const Typeface face({"Arial", "Liberation Sans"}, true);
    return face;
}

const Typeface& Typeface::fixedPitch()
{
    static const Typeface face({"Courier New", "Liberation Mono"}, false);
    return face;
}

QFont Typeface::font(qreal size) const
{
    QFont sized = font_;
    sized.setPixelSize(std::max(1, static_cast<int>(size * drawingScale)));
    return sized;
}

qreal Typeface::width(QStringView text) const
{
    qreal total = 0;
    for (const QChar letter : text)
        total += advances_[letter.unicode() < advances_.size() ? letter.unicode() : 'M'];
    return total;
}

std::pair<qreal, qreal> Typeface::extent(const QString& text) const
{
    qreal line = 0;
    qreal word = 0;
    std::pair<qreal, qreal> widest;
    for (const QChar& letter : text) {
        const qreal advance = width({&letter, 1});
        line = letter == u'\n' ? 0 : line + advance;
        word = letter.isSpace() ? 0 : word + advance;
        widest = {std::max(widest.first, line), std::max(widest.second, word)};
    }
    return widest;
}

QStringList Typeface::wrap(const QString& text, qreal width) const
{
    constexpr qreal slack = 0.01;
    QStringList lines;
    for (QStringView rest : QStringView(text).split(u'\n')) {
        while (rest.size() > 1 && this->width(rest) > width + slack) {
            qsizetype fitting = 1;
            for (qreal used = this->width(rest.first(1));
                 (used += this->width(rest.sliced(fitting, 1))) <= width + slack;)
                ++fitting;
            const qsizetype blank = rest.lastIndexOf(u' ', fitting);
            const qsizetype cut = blank > 0 ? blank : fitting;
            lines << rest.first(cut).toString();
            rest = rest.sliced(cut).trimmed();
        }
        lines << rest.toString();
    }
    return lines;
}

} // namespace tolvik::printing
