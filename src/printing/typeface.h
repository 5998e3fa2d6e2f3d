#pragma once

#include <QFont>
#include <QStringList>

#include <array>

namespace tolvik::printing {

/// A font measured once, so that a report breaks alike on every device. Lengths are in points, for a font size of 1.
class Typeface {
public:
    static const Typeface& regular();
    static const Typeface& bold();
    static const Typeface& fixedPitch();

    qreal width(QStringView text) const;
    /// The widest of the text's lines, and of its words.
    std::pair<qreal, qreal> extent(const QString& text) const;
    /// Breaks at line ends, at blanks, and within a word that is too wide by itself.
    QStringList wrap(const QString& text, qreal width) const;
    /// To be drawn at `size` under a painter that is scaled down by `drawingScale`.
    QFont font(qreal size) const;
    static constexpr qreal drawingScale = 20;

private:
    Typeface(const QStringList& families, bool bold);

    QFont font_;
    std::array<qreal, 0x180> advances_;
};

} // namespace tolvik::printing
