// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pages/stream/stream_settings_panel.h"

#include "core/byte_codes.h"
#include "stream/stream_run.h"
#include "ui/language.h"
#include "ui/pages/stream/capture_box.h"
#include "ui/pages/stream/capture_texts.h"
#include "ui/pages/stream/settings_fields.h"
#include "ui/pages/stream/stream_texts.h"
#include "ui/pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// Base colour for the field named by the refusal that showMessage shows; it shows when validate
// has refused something.
const QColor kRefusedFieldColour(255, 214, 214);
// Base colour for a field whose typed value was set to the nearest end of its range, used only
// while there is no refusal.
const QColor kClampedFieldColour(255, 236, 179);

// Parity names in combo order. settings() stores the chosen index and setReceiverFraming picks an
// index through StreamPageSettings::parityIndex, so reordering this list changes what every stored
// index means. It is handed to wordedCombo as a function rather than as a ready list.
QStringList parityNames()
{
    return {StreamSettingsPanel::tr("nincs"), StreamSettingsPanel::tr("páros"),
            StreamSettingsPanel::tr("páratlan"), QStringLiteral("1"), QStringLiteral("0")};
}

// Stop bit names in combo order. setReceiverFraming casts framing.stop straight to an index here,
// so this order must match that enum's order. The middle entry is worded through
// StreamTexts::number instead of a fixed literal.
QStringList stopNames()
{
    return {QStringLiteral("1"), StreamTexts::number(1.5, 1), QStringLiteral("2")};
}

} // namespace

// The constructor selects index 1 of this list as the receiver's default, so the second entry is
// the kind a fresh page starts with.
QStringList StreamSettingsPanel::receiverKinds()
{
    return {tr("Ideális (bitközépen mintavételező)"), tr("16× túlmintavételező"), tr("8× túlmintavételező")};
}

StreamSettingsPanel::StreamSettingsPanel(QWidget *parent) : QWidget(parent)
{
    // The column has to exist before the builders run, because buildBytes and buildCapture add
    // their boxes through layout(), which is this column. The result is the bytes box, then the
    // hidden capture box, then one row holding the three setting boxes.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    buildBytes();
    buildCapture();
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    column->addLayout(row);
    buildTransmitter(row);
    buildReceiver(row);
    buildLine(row);
    // Runs last because it connects to widgets the builders have just created; any earlier and the
    // pointers would still be null.
    connectChanges();
    // The page opens with a greeting in the window's language, worded again (and sent again) on a language
    // switch while it is still the greeting and the simulation is shown; a capture shown is left as it is.
    language::follow(m_text, [this] {
        // m_greeting and the text field both start empty, so the first wording finds them equal.
        // Once the user has typed anything else, the text is no longer the greeting and a language
        // switch leaves it alone.
        if (m_measuring || m_text->text() != m_greeting)
            return;
        m_greeting = tr("Szia!");
        m_text->setText(m_greeting);
        // Turns the new greeting into bytes and hex, as if it had been typed, and emits changed.
        textEdited();
    });
}

void StreamSettingsPanel::buildBytes()
{
    auto *bytes = groupBox([] { return tr("Bájtok"); });
    m_bytesBox = bytes;
    auto *bytesGrid = new QGridLayout(bytes);
    compact(bytesGrid);
    m_text = new QLineEdit;
    m_text->setObjectName(QStringLiteral("stream_text"));
    // One character of text gives one byte; the hex field below is allowed four times as many
    // characters.
    m_text->setMaxLength(65536);
    m_hex = new QLineEdit;
    m_hex->setObjectName(QStringLiteral("stream_hex"));
    m_hex->setMaxLength(65536 * 4);
    // Repeat count from 1 to 65536, starting at 1; validate still checks the product of byte count
    // and repeat through rs232::streamSizeError.
    m_repeat = intSpin(QStringLiteral("stream_repeat"), 1, 65536, 1);
    followToolTip(m_repeat, [] { return tr("A bájtok ennyiszer mennek el egymás után"); });
    bytesGrid->addWidget(captionLabel([] { return tr("Szöveg:"); }), 0, 0);
    bytesGrid->addWidget(m_text, 0, 1);
    bytesGrid->addWidget(captionLabel([] { return tr("Hex:"); }), 0, 2);
    bytesGrid->addWidget(m_hex, 0, 3);
    bytesGrid->addWidget(captionLabel([] { return tr("Ismétlés:"); }), 0, 4);
    bytesGrid->addWidget(m_repeat, 0, 5);
    // Text and hex share the width 2 : 3, so the hex field, which needs more characters per byte,
    // gets more room.
    bytesGrid->setColumnStretch(1, 2);
    bytesGrid->setColumnStretch(3, 3);
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("stream_error"));
    m_error->setWordWrap(true);
    paintError(m_error);
    // The message label spans all six columns of the row under the fields. It carries refusals,
    // failures and clamp notes only while simulating; in measurement mode showMessage sends them
    // to the capture box.
    bytesGrid->addWidget(m_error, 1, 0, 1, 6);
    layout()->addWidget(bytes);
}

void StreamSettingsPanel::buildCapture()
{
    // In measurement mode a capture stands where the bytes were.
    m_captureBox = new CaptureBox;
    // Hidden until setMeasuring(true) swaps it with the bytes box.
    m_captureBox->setVisible(false);
    layout()->addWidget(m_captureBox);
    // Forwarded unchanged as the panel's own channelChosen signal.
    connect(m_captureBox, &CaptureBox::channelChosen, this, &StreamSettingsPanel::channelChosen);
}

void StreamSettingsPanel::buildTransmitter(QLayout *row)
{
    // Built by hand rather than with groupBox, because its title depends on the mode. changeEvent
    // and setMeasuring set it from m_measuring, and m_txBox is kept so both can reach it.
    auto *tx = new QGroupBox;
    tx->setObjectName(QStringLiteral("stream_transmitter_box"));
    m_txBox = tx;
    tx->setTitle(tr("Adó"));
    auto *txGrid = new QGridLayout(tx);
    compact(txGrid);
    m_txRate = rateCombo(QStringLiteral("stream_tx_rate"));
    m_txClockError =
        doubleSpin(QStringLiteral("stream_tx_clock_error"), -10.0, 10.0, 1, 0.0, QStringLiteral(" %"));
    // Data bits range from 5 to 9 with 8 as the default; validate compares each byte against the
    // resulting framing's maxValue.
    m_dataBits = intSpin(QStringLiteral("stream_data_bits"), 5, 9, 8);
    m_parity = wordedCombo(QStringLiteral("stream_parity"), parityNames);
    m_stopBits = wordedCombo(QStringLiteral("stream_stop_bits"), stopNames);
    // Idle time between frames in bit times, 0 to 1000 with two decimals.
    m_idle = doubleSpin(QStringLiteral("stream_idle"), 0.0, 1000.0, 2, 0.0);
    followToolTip(m_idle, [] { return tr("Szünet két keret között, bitidőben"); });
    // A caption and its control per row; the loop below puts row r in grid row r, caption in
    // column 0 and control in column 1.
    const struct
    {
        language::Text caption;
        QWidget *control;
    } txRows[] = {{[] { return tr("Sebesség (bps):"); }, m_txRate},
                  {[] { return tr("Órajel hibája:"); }, m_txClockError},
                  {[] { return tr("Adatbitek:"); }, m_dataBits},
                  {[] { return tr("Paritás:"); }, m_parity},
                  {[] { return tr("Stop bitek:"); }, m_stopBits},
                  {[] { return tr("Szünet (bitidő):"); }, m_idle}};
    int r = 0;
    for (const auto &item : txRows) {
        txGrid->addWidget(captionLabel(item.caption), r, 0);
        txGrid->addWidget(item.control, r++, 1);
    }
    // row is the QHBoxLayout made in the constructor; the cast is needed to pass a stretch. Each
    // of the three boxes gets stretch 1, so they share the row's width equally.
    static_cast<QBoxLayout *>(row)->addWidget(tx, 1);
}

void StreamSettingsPanel::buildReceiver(QLayout *row)
{
    auto *rx = groupBox([] { return tr("Vevő"); });
    auto *rxGrid = new QGridLayout(rx);
    compact(rxGrid);
    m_rxRate = rateCombo(QStringLiteral("stream_rx_rate"));
    m_rxClockError =
        doubleSpin(QStringLiteral("stream_rx_clock_error"), -10.0, 10.0, 1, 0.0, QStringLiteral(" %"));
    // Its entries come from receiverKinds, so the stored index means the same thing as
    // ReceiverKind.
    m_rxKind = wordedCombo(QStringLiteral("stream_rx_kind"), &StreamSettingsPanel::receiverKinds);
    m_rxKind->setCurrentIndex(1);
    // Keeps the combo from widening the receiver box to its longest entry; it reserves room for
    // about 16 characters.
    m_rxKind->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_rxKind->setMinimumContentsLength(16);
    m_rxOwnFormat = new QCheckBox;
    language::follow(m_rxOwnFormat, [this] { m_rxOwnFormat->setText(tr("Eltérő keretformátum")); });
    m_rxOwnFormat->setObjectName(QStringLiteral("stream_rx_own_format"));
    m_rxFormatBox = new QWidget;
    m_rxFormatBox->setObjectName(QStringLiteral("stream_rx_format_box"));
    auto *formatGrid = new QGridLayout(m_rxFormatBox);
    formatGrid->setContentsMargins(0, 0, 0, 0);
    formatGrid->setVerticalSpacing(2);
    // The receiver's own framing. It shows only while "own format" is ticked, and in measurement
    // mode always, because setMeasuring ticks it.
    m_rxDataBits = intSpin(QStringLiteral("stream_rx_data_bits"), 5, 9, 8);
    m_rxParity = wordedCombo(QStringLiteral("stream_rx_parity"), parityNames);
    m_rxStopBits = wordedCombo(QStringLiteral("stream_rx_stop_bits"), stopNames);
    const struct
    {
        language::Text caption;
        QWidget *control;
    } formatRows[] = {{[] { return tr("Adatbitek:"); }, m_rxDataBits},
                      {[] { return tr("Paritás:"); }, m_rxParity},
                      {[] { return tr("Stop bitek:"); }, m_rxStopBits}};
    int f = 0;
    for (const auto &item : formatRows) {
        auto *caption = captionLabel(item.caption);
        // Makes each caption the buddy of its control, as is done below for the distortion field.
        caption->setBuddy(item.control);
        formatGrid->addWidget(caption, f, 0);
        formatGrid->addWidget(item.control, f++, 1);
    }
    // In measurement mode the framing can be told from the line itself.
    m_detectFraming = new QPushButton;
    language::follow(m_detectFraming, [this] { m_detectFraming->setText(tr("Felismerés")); });
    m_detectFraming->setObjectName(QStringLiteral("stream_detect_framing"));
    followToolTip(m_detectFraming, [] {
        return tr("A keretformátum felismerése a mért vonalból: az adatbitek száma, a paritás "
                  "és a stop bitek, azzal együtt, hogy mi szól mellettük");
    });
    m_detectFraming->setVisible(false);
    // Shares row 0 with the data bits, in a third column, and is visible only in measurement mode.
    formatGrid->addWidget(m_detectFraming, 0, 2);
    // Hidden at start because the own format box starts unticked; connectChanges and setSettings
    // keep the two in step.
    m_rxFormatBox->setVisible(false);
    rxGrid->addWidget(captionLabel([] { return tr("Sebesség (bps):"); }), 0, 0);
    rxGrid->addWidget(m_rxRate, 0, 1);
    rxGrid->addWidget(captionLabel([] { return tr("Órajel hibája:"); }), 1, 0);
    rxGrid->addWidget(m_rxClockError, 1, 1);
    rxGrid->addWidget(captionLabel([] { return tr("Fajta:"); }), 2, 0);
    rxGrid->addWidget(m_rxKind, 2, 1);
    rxGrid->addWidget(m_rxOwnFormat, 3, 0, 1, 2);
    rxGrid->addWidget(m_rxFormatBox, 4, 0, 1, 2);
    // An empty stretching row under the last one, so extra height goes below the controls instead
    // of between them.
    rxGrid->setRowStretch(5, 1);
    static_cast<QBoxLayout *>(row)->addWidget(rx, 1);
}

void StreamSettingsPanel::buildLine(QLayout *row)
{
    auto *lineBox = groupBox([] { return tr("Vonal"); });
    auto *lineGrid = new QGridLayout(lineBox);
    compact(lineGrid);
    m_noise = doubleSpin(QStringLiteral("stream_noise"), 0.0, 100.0, 1, 0.0);
    followToolTip(m_noise,
                  [] { return tr("Zavaró impulzusok átlagos száma 100 bitidő alatt (0 = zajmentes)"); });
    // Glitch width runs from 1 to 100 percent of a bit time in whole numbers, 10 by default.
    m_noiseWidth = doubleSpin(QStringLiteral("stream_noise_width"), 1.0, 100.0, 0, 10.0, QStringLiteral(" %"));
    followToolTip(m_noiseWidth, [] { return tr("Egy zavaró impulzus szélessége a bitidő százalékában"); });
    // Symmetric range: a negative value swaps which level's pulses get longer.
    m_distortion = doubleSpin(QStringLiteral("distortion_percent"), -rs232::kMaxDistortionPercent,
                              rs232::kMaxDistortionPercent, 1, 0.0);
    followToolTip(m_distortion, [] {
        return tr("Impulzustorzítás: minden 0 impulzus ennyivel hosszabb, minden 1 impulzus ennyivel rövidebb, "
                  "a bitidő százalékában, ahogy egy optocsatoló vagy lassú vonalmeghajtó torzít (negatív: "
                  "fordítva)");
    });
    m_jitter = doubleSpin(QStringLiteral("jitter_percent"), 0.0, rs232::kMaxJitterPercent, 1, 0.0);
    followToolTip(m_jitter, [] {
        return tr("Dzsitter: minden él véletlenszerűen legfeljebb ennyivel mozdul el, a bitidő "
                  "százalékában (a mag szerint)");
    });
    // Seed from 0 to 999999, starting at 1. The "Új" button below draws bounded(1000000), which
    // gives 0 to 999999, so a new seed always lies inside the spin box's range and is never
    // clamped.
    m_seed = intSpin(QStringLiteral("stream_seed"), 0, 999999, 1);
    auto *newSeed = new QPushButton;
    language::follow(newSeed, [newSeed] { newSeed->setText(tr("Új")); });
    newSeed->setObjectName(QStringLiteral("stream_new_seed"));
    m_breakBits = doubleSpin(QStringLiteral("stream_break_bits"), 0.0, 1000.0, 1, 0.0);
    followToolTip(m_breakBits,
                  [] { return tr("A bájtok után a vonal ennyi bitidőn át 0 szinten marad (0 = nincs)"); });
    // Two settings a row, the glitches' width beside their number and the jitter beside the distortion,
    // so that the line's settings are no taller than the transmitter's and the page fits 1024 x 768.
    lineGrid->addWidget(captionLabel([] { return tr("Zaj / 100 bit, impulzus:"); }), 0, 0);
    lineGrid->addWidget(m_noise, 0, 1);
    lineGrid->addWidget(m_noiseWidth, 0, 2);
    auto *edgesCaption = captionLabel([] { return tr("Impulzustorzítás, dzsitter (%):"); });
    edgesCaption->setBuddy(m_distortion);
    lineGrid->addWidget(edgesCaption, 1, 0);
    lineGrid->addWidget(m_distortion, 1, 1);
    lineGrid->addWidget(m_jitter, 1, 2);
    lineGrid->addWidget(captionLabel([] { return tr("Mag:"); }), 2, 0);
    lineGrid->addWidget(m_seed, 2, 1);
    lineGrid->addWidget(newSeed, 2, 2);
    lineGrid->addWidget(captionLabel([] { return tr("Szakadás (bitidő):"); }), 3, 0);
    lineGrid->addWidget(m_breakBits, 3, 1, 1, 2);
    m_invert = new QCheckBox;
    language::follow(m_invert, [this] { m_invert->setText(tr("Invertált vonal")); });
    m_invert->setObjectName(QStringLiteral("stream_invert"));
    followToolTip(m_invert, [] {
        return tr("A vonal az RS232 oldalon, ahogy egy logikai analizátor látja: a nyugalmi szint "
                  "(1, negatív feszültség) 0-nak, a 0 (pozitív feszültség) 1-nek mérve. A vevő "
                  "visszafordítva olvassa.");
    });
    lineGrid->addWidget(m_invert, 4, 0, 1, 3);
    // The run button and the back button sit in the same grid cell, row 5 across three columns;
    // setMeasuring keeps exactly one of them visible.
    m_runButton = new QPushButton(pictures::icon(QStringLiteral("magnifier")), QString());
    language::follow(m_runButton, [this] { m_runButton->setText(tr("Szimuláció")); });
    m_runButton->setObjectName(QStringLiteral("stream_run"));
    m_runButton->setIconSize(QSize(32, 32));
    m_runButton->setMinimumHeight(44);
    lineGrid->addWidget(m_runButton, 5, 0, 1, 3);
    m_backButton = new QPushButton;
    language::follow(m_backButton, [this] { m_backButton->setText(tr("Vissza a szimulációhoz")); });
    m_backButton->setObjectName(QStringLiteral("stream_back_to_simulation"));
    m_backButton->setMinimumHeight(44);
    m_backButton->setVisible(false);
    lineGrid->addWidget(m_backButton, 5, 0, 1, 3);
    auto *openCapture = new QPushButton;
    language::follow(openCapture, [openCapture] { openCapture->setText(tr("Mérés megnyitása…")); });
    openCapture->setObjectName(QStringLiteral("stream_open_capture"));
    followToolTip(openCapture, [] { return captureOpenToolTip(); });
    auto *record = new QPushButton;
    language::follow(record, [record] { record->setText(tr("Felvétel…")); });
    record->setObjectName(QStringLiteral("stream_record"));
    followToolTip(record, [] { return recordToolTip(); });
    // Recording goes through libsigrok: a build without it offers none, and the tip says why.
    record->setEnabled(rs232::capture::readsSigrokFormats());
    auto *captureButtons = new QHBoxLayout;
    captureButtons->addWidget(openCapture, 1);
    captureButtons->addWidget(record);
    lineGrid->addLayout(captureButtons, 6, 0, 1, 3);
    // Hidden until setRecordingSaveable(true).
    m_saveRecording = new QPushButton;
    language::follow(m_saveRecording, [this] { m_saveRecording->setText(tr("Felvétel mentése…")); });
    m_saveRecording->setObjectName(QStringLiteral("stream_record_save"));
    followToolTip(m_saveRecording, [] { return tr("A felvétel mentése sigrok munkamenetként (.sr)"); });
    m_saveRecording->setVisible(false);
    lineGrid->addWidget(m_saveRecording, 7, 0, 1, 3);
    static_cast<QBoxLayout *>(row)->addWidget(lineBox, 1);
    // Disabled as a group by setMeasuring. Receiver controls, the invert box and the data bits
    // spin box are not in this list and stay usable in measurement mode, although m_txBox itself
    // is disabled there as well.
    m_simulationOnly = {m_txRate, m_txClockError, m_idle, m_noise, m_noiseWidth, m_distortion, m_jitter,
                         m_seed, newSeed, m_breakBits};
    connect(openCapture, &QPushButton::clicked, this, &StreamSettingsPanel::openCaptureRequested);
    connect(m_detectFraming, &QPushButton::clicked, this, &StreamSettingsPanel::detectFramingRequested);
    connect(record, &QPushButton::clicked, this, &StreamSettingsPanel::recordRequested);
    connect(m_saveRecording, &QPushButton::clicked, this, &StreamSettingsPanel::saveRecordingRequested);
    connect(m_backButton, &QPushButton::clicked, this, &StreamSettingsPanel::backRequested);
    connect(m_runButton, &QPushButton::clicked, this, &StreamSettingsPanel::runRequested);
    // Setting the value emits valueChanged, so a new seed reaches settingChanged and the page like
    // a typed one.
    connect(newSeed, &QPushButton::clicked, this,
            [this] { m_seed->setValue(static_cast<int>(QRandomGenerator::global()->bounded(1000000))); });
}

void StreamSettingsPanel::connectChanges()
{
    connect(m_text, &QLineEdit::textEdited, this, &StreamSettingsPanel::textEdited);
    connect(m_hex, &QLineEdit::textEdited, this, &StreamSettingsPanel::hexEdited);
    // Visibility follows the tick before the page is told, so the page already sees the format
    // fields in their new state.
    connect(m_rxOwnFormat, &QCheckBox::toggled, this, [this](bool own) {
        m_rxFormatBox->setVisible(own);
        settingChanged();
    });
    // Every integer spin box reports each value change, and on leaving the field it reports a
    // typed value that was set to the nearest end of the range.
    for (QSpinBox *spin : {m_repeat, m_dataBits, m_rxDataBits, m_seed}) {
        connect(spin, &QSpinBox::valueChanged, this, &StreamSettingsPanel::settingChanged);
        connect(spin, &QSpinBox::editingFinished, this, [this, spin] {
            // Relies on intSpin having built each of these as a ClampingIntSpin. An empty result
            // means nothing typed was out of range, so no note is made.
            const QString typed = static_cast<ClampingIntSpin *>(spin)->takeClamped();
            if (!typed.isEmpty())
                showClamped({spin, typed, double(spin->minimum()), double(spin->maximum()),
                             double(spin->value()), -1, QString()});
        });
    }
    // Same for the decimal fields. Their note keeps the field's decimals and suffix, so the
    // numbers are worded as the field shows them.
    for (QDoubleSpinBox *spin :
         {m_txClockError, m_idle, m_rxClockError, m_noise, m_noiseWidth, m_distortion, m_jitter, m_breakBits}) {
        connect(spin, &QDoubleSpinBox::valueChanged, this, &StreamSettingsPanel::settingChanged);
        connect(spin, &QDoubleSpinBox::editingFinished, this, [this, spin] {
            const QString typed = static_cast<ClampingDoubleSpin *>(spin)->takeClamped();
            if (!typed.isEmpty())
                showClamped({spin, typed, spin->minimum(), spin->maximum(), spin->value(), spin->decimals(),
                             spin->suffix()});
        });
    }
    connect(m_invert, &QCheckBox::toggled, this, &StreamSettingsPanel::settingChanged);
    for (QComboBox *combo : {m_parity, m_stopBits, m_rxKind, m_rxParity, m_rxStopBits})
        connect(combo, &QComboBox::currentIndexChanged, this, &StreamSettingsPanel::settingChanged);
    // The rate combos report text changes rather than index changes, so a rate typed into the edit
    // field counts as a change even when it matches no listed entry.
    for (QComboBox *combo : {m_txRate, m_rxRate})
        connect(combo, &QComboBox::currentTextChanged, this, &StreamSettingsPanel::settingChanged);
}

void StreamSettingsPanel::changeEvent(QEvent *event)
{
    // The base class handles the event first; only a language change needs more work here.
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // The captions follow by themselves; the texts that depend on the state are worded here again.
    m_txBox->setTitle(m_measuring ? tr("Adó (mérésnél nincs)") : tr("Adó"));
    // The byte refusal is kept as a lambda capturing the offending character or word, so it can be
    // worded again in the new language.
    if (m_bytesErrorWords)
        m_bytesError = m_bytesErrorWords();
    // The failure and the note on a clamped value are worded as they are shown, by validate.
    validate();
    // Rewords the evidence text kept by showFramingEvidence.
    m_captureBox->showFramingEvidence(m_framingEvidence());
}

void StreamSettingsPanel::settingChanged()
{
    // A note on a value changed on leaving its field lasts until the next change.
    m_clamped.reset();
    // Resetting here means a clamp note disappears at the first later change of any setting, not
    // only of the clamped field.
    Q_EMIT changed();
}

void StreamSettingsPanel::showClamped(const ClampedValue &clamped)
{
    m_clamped = clamped;
    showMessage();
}

QString StreamSettingsPanel::clampedNote() const
{
    // Without a clamped value there is no note, and showMessage then shows an empty text when
    // nothing else applies.
    if (!m_clamped)
        return {};
    const ClampedValue &c = *m_clamped;
    // In the field's own number format, which follows the window's language: the value as the field shows
    // it, the bounds with their digit groups; whole numbers plain, as their fields show them.
    const QLocale locale = c.field->locale();
    // A copy without digit groups, used only for the resulting value, so that value reads the way
    // the field itself shows it.
    QLocale ungrouped = locale;
    ungrouped.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // Whole number fields (decimals -1) are written plain with no locale, as the spin box shows
    // them. Example with an English locale: idle, range 0 to 1000 with two decimals, typed 5000,
    // gives bounds "0.00" and "1,000.00" and the result "1000.00". Repeat, typed 70000, gives "1 …
    // 65536" and "65536".
    const auto text = [&](double value, const QLocale &format) {
        return c.decimals < 0 ? QString::number(qRound64(value))
                              : format.toString(value, 'f', c.decimals) + c.suffix;
    };
    return tr("A beírt „%1” kívül esik a megengedett tartományon (%2 … %3), ezért %4 lett belőle.")
        .arg(c.typed, text(c.minimum, locale), text(c.maximum, locale), text(c.now, ungrouped));
}

void StreamSettingsPanel::showMessage()
{
    // A refusal comes first, then why the last run or decoding failed; a note on a changed value shows
    // when neither does.
    const bool simulating = !m_measuring;
    // m_failure is a language::Text called on each showing, so a failure is worded in the current
    // language every time showMessage runs.
    const QString failure = m_failure();
    // Priority: the refusal validate found last, then the failure, then the clamp note. For
    // example, while a rate is refused, neither a failure nor a clamp note is shown.
    const QString text = !m_lastError.isEmpty() ? m_lastError : !failure.isEmpty() ? failure : clampedNote();
    // Only one place shows the text: the label under the bytes while simulating, the capture box
    // while measuring. The other place gets an empty text.
    m_error->setText(simulating ? text : QString());
    m_captureBox->showError(simulating ? QString() : text);
    // The field at fault is tinted red, a changed one amber, so the message still points at the right
    // place.
    QWidget *const refused = m_lastError.isEmpty() ? nullptr : m_lastErrorField;
    QWidget *const noted = m_lastError.isEmpty() && m_clamped ? m_clamped->field : nullptr;
    // Every field validate can refuse or a clamp note can name. Fields outside this list are never
    // tinted or reset.
    QList<QWidget *> fields = {m_text, m_hex, m_repeat, m_txRate, m_rxRate};
    for (QWidget *spin : {static_cast<QWidget *>(m_dataBits), static_cast<QWidget *>(m_rxDataBits),
                          static_cast<QWidget *>(m_seed), static_cast<QWidget *>(m_txClockError),
                          static_cast<QWidget *>(m_idle), static_cast<QWidget *>(m_rxClockError),
                          static_cast<QWidget *>(m_noise), static_cast<QWidget *>(m_noiseWidth),
                          static_cast<QWidget *>(m_distortion), static_cast<QWidget *>(m_jitter),
                          static_cast<QWidget *>(m_breakBits)})
        fields << spin;
    // Every field other than the one or two meant gets a default palette, which removes a tint
    // left by an earlier message.
    for (QWidget *candidate : std::as_const(fields)) {
        QWidget *editor = candidate;
        // The rate combos are tinted through their edit field. This relies on rateCombo making
        // them editable; otherwise lineEdit() would give no widget.
        if (auto *combo = qobject_cast<QComboBox *>(candidate))
            editor = combo->lineEdit();
        if (candidate == refused || candidate == noted) {
            QPalette tinted = editor->palette();
            tinted.setColor(QPalette::Base, candidate == refused ? kRefusedFieldColour : kClampedFieldColour);
            editor->setPalette(tinted);
        } else {
            editor->setPalette(QPalette());
        }
    }
}

StreamPageSettings StreamSettingsPanel::settings() const
{
    // Built fresh from the widgets on each call, so it always matches what they show.
    StreamPageSettings s;
    s.text = m_text->text();
    s.hex = m_hex->text();
    s.repeat = m_repeat->value();
    // Rates are kept as the combo's text and checked with StreamPageSettings::rateOf. In
    // measurement mode the transmitter's text is the "–" written by setMeasuring.
    s.txRate = m_txRate->currentText();
    s.txClockError = m_txClockError->value();
    s.dataBits = m_dataBits->value();
    // Parity, stop bits and receiver kind are stored as combo indices, whose meaning follows the
    // list orders above.
    s.parity = m_parity->currentIndex();
    s.stopBits = m_stopBits->currentIndex();
    s.idleBits = m_idle->value();
    s.rxRate = m_rxRate->currentText();
    s.rxClockError = m_rxClockError->value();
    s.rxKind = m_rxKind->currentIndex();
    s.ownFormat = m_rxOwnFormat->isChecked();
    s.rxDataBits = m_rxDataBits->value();
    s.rxParity = m_rxParity->currentIndex();
    s.rxStopBits = m_rxStopBits->currentIndex();
    s.noise = m_noise->value();
    s.noiseWidth = m_noiseWidth->value();
    s.seed = m_seed->value();
    s.breakBits = m_breakBits->value();
    s.distortion = m_distortion->value();
    s.jitter = m_jitter->value();
    s.invert = m_invert->isChecked();
    return s;
}

void StreamSettingsPanel::setSettings(const StreamPageSettings &s)
{
    {
        // Blocks only the panel's own signals. The child widgets still emit, so settingChanged
        // still runs and clears a clamp note, but its changed signal is dropped and the page gets
        // none for this write.
        const QSignalBlocker blocker(this);
        // The hex in s is never written directly: the text is set, and textEdited rebuilds the
        // bytes and the hex from it. When neither the text nor the hex differs, the current bytes
        // and any byte refusal are kept.
        if (s.text != m_text->text() || s.hex != m_hex->text()) {
            m_text->setText(s.text);
            textEdited();
        }
        m_repeat->setValue(s.repeat);
        m_txRate->setCurrentText(s.txRate);
        m_txClockError->setValue(s.txClockError);
        m_dataBits->setValue(s.dataBits);
        m_parity->setCurrentIndex(s.parity);
        m_stopBits->setCurrentIndex(s.stopBits);
        m_idle->setValue(s.idleBits);
        m_rxRate->setCurrentText(s.rxRate);
        m_rxClockError->setValue(s.rxClockError);
        m_rxKind->setCurrentIndex(s.rxKind);
        m_rxOwnFormat->setChecked(s.ownFormat);
        m_rxDataBits->setValue(s.rxDataBits);
        m_rxParity->setCurrentIndex(s.rxParity);
        m_rxStopBits->setCurrentIndex(s.rxStopBits);
        m_noise->setValue(s.noise);
        m_noiseWidth->setValue(s.noiseWidth);
        m_seed->setValue(s.seed);
        m_breakBits->setValue(s.breakBits);
        m_distortion->setValue(s.distortion);
        m_jitter->setValue(s.jitter);
        m_invert->setChecked(s.invert);
    }
    // Set outside the blocker and on every call, because toggled fires only when the tick actually
    // changes state.
    m_rxFormatBox->setVisible(s.ownFormat);
}

void StreamSettingsPanel::textEdited()
{
    // bytesOfText either gives the bytes or names the first character it refuses.
    BytesReading read = bytesOfText(m_text->text());
    if (read.refused) {
        m_bytes.clear();
        // Captures the refused character by value, so changeEvent can call this again after a
        // language switch.
        m_bytesErrorWords = [character = *read.refused] {
            return tr("A(z) „%1” karakter nincs a Windows-1250 kódlapon.").arg(character);
        };
        m_bytesError = m_bytesErrorWords();
        m_bytesField = m_text;
        // The hex field would still hold the bytes of the text before: it is emptied rather than left
        // showing bytes this text does not have.
        m_hex->clear();
        Q_EMIT changed();
        return;
    }
    // A good reading replaces the bytes and clears both forms of the byte refusal, so validate no
    // longer reports it.
    m_bytes = std::move(read.bytes);
    m_bytesError.clear();
    m_bytesErrorWords = nullptr;
    // The hex field is rewritten from the text, so both fields show the same bytes.
    m_hex->setText(hexOfBytes(m_bytes));
    Q_EMIT changed();
}

void StreamSettingsPanel::hexEdited()
{
    BytesReading read = bytesOfHex(m_hex->text());
    // On a bad hex word the bytes are emptied and the text field is left as it was; unlike
    // textEdited, the other field is not cleared.
    if (read.refused) {
        m_bytes.clear();
        m_bytesErrorWords = [word = *read.refused] { return tr("Hibás hexadecimális érték: „%1”.").arg(word); };
        m_bytesError = m_bytesErrorWords();
        m_bytesField = m_hex;
        Q_EMIT changed();
        return;
    }
    m_bytes = std::move(read.bytes);
    m_bytesError.clear();
    m_bytesErrorWords = nullptr;
    // The text field is rewritten from the hex bytes, so both fields show the same bytes.
    m_text->setText(textOfBytes(m_bytes));
    Q_EMIT changed();
}

bool StreamSettingsPanel::validate()
{
    // A measurement needs only a receiver rate; the bytes and the transmitter are the simulation's.
    const bool simulating = !m_measuring;
    // A byte refusal counts only while simulating. Measuring starts with no error, so only the
    // receiver rate check below can refuse.
    QString error = simulating ? m_bytesError : QString();
    QWidget *field = error.isEmpty() ? nullptr : m_bytesField;
    // Only the first refusal is kept; later checks call refuse but cannot overwrite it. The order
    // of checks below is therefore the order of priority.
    const auto refuse = [&](QWidget *where, const QString &reason) {
        if (error.isEmpty()) {
            error = reason;
            field = where;
        }
    };
    // An empty byte list is refused at the text field, for example after a refused character or an
    // empty text.
    if (simulating && m_bytes.empty())
        refuse(m_text, tr("Nincs elküldendő bájt: írjon be egy szöveget vagy hexadecimális értékeket."));
    // Read through settings(), so the framing is the one the transmitter fields currently show.
    const rs232::Framing tx = settings().transmitterFraming();
    // While measuring the loop runs over an empty list, so no value is checked.
    for (unsigned v : simulating ? m_bytes : std::vector<unsigned>{})
        if (v > tx.maxValue()) {
            // Only the first value over the limit is named, written as three upper case hex digits
            // with leading zeros: 128 becomes "080", 511 becomes "1FF".
            refuse(m_hex, tr("A(z) %1 érték nem fér el %2 adatbitben.").arg(QStringLiteral("%1").arg(v, 3, 16, QLatin1Char('0')).toUpper()).arg(tx.dataBits));
            break;
        }
    // The size check runs only when there are bytes, because an empty list has already been
    // refused above.
    if (simulating && !m_bytes.empty())
        if (auto size = rs232::streamSizeError(m_bytes.size(), m_repeat->value()))
            refuse(m_repeat, StreamTexts::sizeProblem(*size));
    // The transmitter rate is checked only while simulating, since in measurement mode its text is
    // "–".
    if (simulating && !StreamPageSettings::rateOf(m_txRate->currentText()))
        refuse(m_txRate, tr("Az adó sebessége 50 és 3 000 000 bps közötti egész szám legyen."));
    // The receiver rate is checked in both modes, because decoding a capture needs it too.
    if (!StreamPageSettings::rateOf(m_rxRate->currentText()))
        refuse(m_rxRate, tr("A vevő sebessége 50 és 3 000 000 bps közötti egész szám legyen."));
    m_lastError = error;
    m_lastErrorField = field;
    showMessage();
    // The run button follows the result, so it cannot be pressed while anything is refused.
    m_runButton->setEnabled(error.isEmpty());
    return error.isEmpty();
}

void StreamSettingsPanel::showFailure(const language::Text &text)
{
    // Kept as a language::Text rather than a string, so showMessage rewords it whenever it runs.
    m_failure = text;
    showMessage();
}

void StreamSettingsPanel::setRecordingSaveable(bool saveable)
{
    // Only toggles visibility; the click is forwarded as saveRecordingRequested.
    m_saveRecording->setVisible(saveable);
}

void StreamSettingsPanel::setMeasuring(bool measuring)
{
    // Set first, because showFramingEvidence and the other calls below depend on the mode.
    m_measuring = measuring;
    m_bytesBox->setVisible(!measuring);
    m_captureBox->setVisible(measuring);
    m_runButton->setVisible(!measuring);
    m_backButton->setVisible(measuring);
    // Each control in m_simulationOnly is disabled while measuring and enabled again on leaving
    // it.
    for (QWidget *control : std::as_const(m_simulationOnly))
        control->setEnabled(!measuring);
    // A capture has no transmitter: its box is off with its rate shown as not applicable, and the framing
    // the capture is read with is the receiver's own, set under the receiver. Going back, the page
    // writes the simulation's settings again, the transmitter's rate and the receiver's choice included.
    m_txBox->setEnabled(!measuring);
    m_txBox->setTitle(measuring ? tr("Adó (mérésnél nincs)") : tr("Adó"));
    m_rxOwnFormat->setVisible(!measuring);
    m_detectFraming->setVisible(measuring);
    // Clears any framing evidence when switching in either direction.
    showFramingEvidence(QString());
    // A failure belongs to the mode it happened in.
    m_failure = {};
    if (measuring) {
        // Blocks only the panel's signals. Ticking the own format box below still runs its toggled
        // handler, but the changed signal it emits is dropped.
        const QSignalBlocker blocker(this);
        const StreamPageSettings now = settings();
        // The receiver's effective framing is copied into its own fields: its own if it had one,
        // otherwise the transmitter's. A capture is then read with the same framing the
        // simulation's receiver used.
        const rs232::Framing framing = now.receiverFraming();
        m_rxDataBits->setValue(framing.dataBits);
        m_rxParity->setCurrentIndex(now.ownFormat ? now.rxParity : now.parity);
        m_rxStopBits->setCurrentIndex(now.ownFormat ? now.rxStopBits : now.stopBits);
        // Ticked so that the copied framing is used; the box itself is hidden in this mode by the
        // setVisible call above.
        m_rxOwnFormat->setChecked(true);
        // The transmitter rate's text becomes the dash that settings() returns while measuring;
        // validate does not check it in this mode.
        m_txRate->setCurrentText(QStringLiteral("–"));
        m_rxFormatBox->setVisible(true);
    } else {
        // On the way back the format fields show only if the box is ticked. A capture error left
        // in the capture box is cleared.
        m_rxFormatBox->setVisible(m_rxOwnFormat->isChecked());
        m_captureBox->showError(QString());
    }
}

void StreamSettingsPanel::showCapture(const QString &fileName, const QString &path,
                                      const QList<CaptureChannel> &channels, int current, const QString &rateText)
{
    // Passed on unchanged to the capture box.
    m_captureBox->showCapture(fileName, path, channels, current, rateText);
}

void StreamSettingsPanel::selectChannel(int index)
{
    m_captureBox->selectChannel(index);
}

QString StreamSettingsPanel::channelName(int index) const
{
    return m_captureBox->channelName(index);
}

void StreamSettingsPanel::setReceiverRate(const QString &rate)
{
    // Blocks the rate combo itself, so settingChanged does not run at all: no change signal, and a
    // clamp note survives.
    const QSignalBlocker blocker(m_rxRate);
    m_rxRate->setCurrentText(rate);
}

void StreamSettingsPanel::setInvert(bool invert)
{
    // Blocks the box itself, so the toggle reaches neither settingChanged nor the page.
    const QSignalBlocker blocker(m_invert);
    m_invert->setChecked(invert);
}

void StreamSettingsPanel::setReceiverFraming(const rs232::Framing &framing)
{
    {
        // Blocks only the panel, so the three writes cannot each emit changed. The explicit
        // settingChanged afterwards then clears a clamp note and tells the page once.
        const QSignalBlocker blocker(this);
        m_rxDataBits->setValue(framing.dataBits);
        m_rxParity->setCurrentIndex(StreamPageSettings::parityIndex(framing.parity));
        m_rxStopBits->setCurrentIndex(static_cast<int>(framing.stop));
    }
    settingChanged();
}

void StreamSettingsPanel::showFramingEvidence(const language::Text &text)
{
    // Kept so that changeEvent can reword it after a language switch; an empty text hides it in
    // the capture box.
    m_framingEvidence = text;
    m_captureBox->showFramingEvidence(m_framingEvidence());
}
