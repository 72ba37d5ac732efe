// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pages/stream/settings_fields.h"

#include "core/byte_codes.h"
#include "stream/stream.h"
#include "ui/theme.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>

namespace {

const int kPresetRates[] = {300,   600,   1200,  2400,   4800,   9600,   14400,
                            19200, 38400, 57600, 115200, 230400, 460800, 921600};

} // namespace

QComboBox *rateCombo(const QString &name)
{
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->setEditable(true);
    for (int rate : kPresetRates)
        combo->addItem(QString::number(rate));
    combo->setCurrentText(QStringLiteral("9600"));
    // With no insertion, a rate typed into the editable field is used as it stands but never added
    // to the list, so the drop-down keeps only the fourteen presets above.
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

QDoubleSpinBox *doubleSpin(const QString &name, double minimum, double maximum, int decimals, double value,
                           const QString &suffix)
{
    // The clamping subclass is created so that a number typed outside the range is set to its
    // nearest end when the field is left, and can later be read once through takeClamped.
    auto *spin = new ClampingDoubleSpin;
    spin->setObjectName(name);
    spin->setRange(minimum, maximum);
    spin->setDecimals(decimals);
    spin->setValue(value);
    spin->setSuffix(suffix);
    // Without keyboard tracking the value changes only on Enter or on leaving the field, so a
    // half-typed number is never reported and clamping happens before the value is passed on.
    spin->setKeyboardTracking(false);
    return spin;
}

QSpinBox *intSpin(const QString &name, int minimum, int maximum, int value)
{
    auto *spin = new ClampingIntSpin;
    spin->setObjectName(name);
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    spin->setKeyboardTracking(false);
    return spin;
}

void compact(QGridLayout *grid)
{
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(2);
}

QComboBox *itemsCombo(const QString &name, const QStringList &items)
{
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->addItems(items);
    return combo;
}

QLabel *captionLabel(const language::Text &text)
{
    auto *label = new QLabel;
    text.bind(label, [label](const QString &t) { label->setText(t); });
    return label;
}

QGroupBox *groupBox(const language::Text &title)
{
    auto *box = new QGroupBox;
    title.bind(box, [box](const QString &t) { box->setTitle(t); });
    return box;
}

void followToolTip(QWidget *widget, const language::Text &text)
{
    text.bind(widget, [widget](const QString &t) { widget->setToolTip(t); });
}

QComboBox *wordedCombo(const QString &name, const std::function<QStringList()> &items)
{
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->addItems(items());
    // Items are reworded in place by index and only their text is set, so the chosen index
    // survives; if the new list differs in length, only the shorter count of items is touched.
    language::follow(combo, [combo, items] {
        const QStringList words = items();
        for (int i = 0; i < words.size() && i < combo->count(); ++i)
            combo->setItemText(i, words.at(i));
    });
    return combo;
}

void paintError(QLabel *label)
{
    theme::followErrorText(label);
}

BytesReading bytesOfText(const QString &text)
{
    BytesReading read;
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate followed by its pair is read as one two-unit character, so a character
        // outside the basic plane is looked up, and refused, whole.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        const auto bytes = rs232::windows1250Values(character.toStdString());
        // The first character without a Windows-1250 byte ends the reading, and any bytes gathered
        // before it are dropped.
        if (!bytes)
            return {{}, character};
        read.bytes.insert(read.bytes.end(), bytes->begin(), bytes->end());
        i += length;
    }
    return read;
}

BytesReading bytesOfHex(const QString &text)
{
    BytesReading read;
    // Runs of white space separate values and empty pieces are skipped, so an empty or blank text
    // gives no bytes and no refusal.
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        bool ok = false;
        const unsigned value = word.toUInt(&ok, 16);
        // Three hex digits at most, so "1FF" gives 511 but "1000" is refused; a leading plus sign
        // is refused even where toUInt would accept it.
        if (!ok || word.size() > 3 || word.startsWith(QLatin1Char('+')))
            return {{}, word.left(16)};
        read.bytes.push_back(value);
    }
    return read;
}

QString hexOfBytes(const std::vector<unsigned> &bytes)
{
    QStringList hex;
    for (unsigned v : bytes)
        hex << QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
    return hex.join(QLatin1Char(' '));
}

QString textOfBytes(const std::vector<unsigned> &bytes)
{
    QString text;
    for (unsigned v : bytes)
        text += v <= 0xFF
                    ? QString::fromStdString(rs232::Utf8Of(rs232::Windows1250CodePoint(static_cast<std::uint8_t>(v))))
                    : QStringLiteral("?");
    return text;
}
