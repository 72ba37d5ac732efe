// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/experiments/experiment_pages.h"

#include "stream/stream.h"
#include "ui/pages/data_packet_page.h"
#include "ui/pages/stream/stream_page.h"
#include "ui/pages/stream/stream_settings_panel.h"
#include "ui/pages/transmit_receive_page.h"
#include "widgets/radiogroup.h"
#include "widgets/spinedit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace rs232;
using namespace rs232::lesson;

namespace {

template <typename T> T *child(QWidget *page, const QString &name)
{
    // A null page gives null, and the helpers below then do nothing: a widget not found by that
    // object name among the page's descendants is silently skipped.
    return page ? page->findChild<T *>(name) : nullptr;
}

void setRadio(QWidget *page, const QString &name, int index)
{
    if (auto *group = child<RadioGroup>(page, name))
        group->setItemIndex(index);
}

void setSpin(QWidget *page, const QString &name, int value)
{
    if (auto *spin = child<SpinEdit>(page, name))
        spin->setValue(value);
}

// Brings forward the tab of a page control that holds the named page.
void showTab(QWidget *page, const QString &control, const QString &tab)
{
    auto *tabs = child<QTabWidget>(page, control);
    QWidget *sheet = child<QWidget>(page, tab);
    // The tab changes only when the named sheet really is a page of that tab control.
    if (tabs && sheet && tabs->indexOf(sheet) >= 0)
        tabs->setCurrentWidget(sheet);
}

void click(QWidget *page, const QString &name)
{
    // A disabled button is not clicked.
    if (auto *button = child<QPushButton>(page, name); button && button->isEnabled())
        button->click();
}

QString hexField(const ByteStringSetup &setup)
{
    // setup.hex is dereferenced, so it must hold values; setUp calls this only when it does. The
    // digits follow the transmitter's data bits.
    return QString::fromStdString(hexText(*setup.hex, setup.txFraming.dataBits));
}

// Rates become text. Without a receiver framing of its own, the receiver fields copy the
// transmitter's and ownFormat is false. The hex bytes are not carried here; setUp writes them into
// the hex field.
StreamPageSettings streamSettingsOf(const ByteStringSetup &s)
{
    StreamPageSettings page;
    page.text = QString::fromStdString(s.text);
    page.repeat = s.repeat;
    page.txRate = QString::number(s.txRate);
    page.txClockError = s.txClockError;
    page.dataBits = s.txFraming.dataBits;
    page.parity = StreamPageSettings::parityIndex(s.txFraming.parity);
    page.stopBits = stopIndex(s.txFraming.stop);
    page.idleBits = s.idleBits;
    page.rxRate = QString::number(s.rxRate);
    page.rxClockError = s.rxClockError;
    page.rxKind = static_cast<int>(s.rxKind);
    page.ownFormat = s.rxFraming.has_value();
    const Framing rx = s.rxFraming.value_or(s.txFraming);
    page.rxDataBits = rx.dataBits;
    page.rxParity = StreamPageSettings::parityIndex(rx.parity);
    page.rxStopBits = stopIndex(rx.stop);
    page.noise = s.noise;
    page.noiseWidth = s.noiseWidth;
    page.seed = s.seed;
    page.breakBits = s.breakBits;
    page.invert = s.invert;
    return page;
}

ByteStringSetup setupOf(const StreamPageSettings &page)
{
    ByteStringSetup s;
    s.text = page.text.toStdString();
    // Hex bytes are read only when the text is empty and the field parses; a parse failure leaves
    // hex unset.
    if (page.text.isEmpty() && !page.hex.isEmpty())
        if (Outcome<std::vector<unsigned>> values = hexValues(page.hex.toStdString()))
            s.hex = *values;
    s.repeat = page.repeat;
    // A rate the page cannot read falls back to 9600, and a fractional rate is truncated to int.
    s.txRate = static_cast<int>(StreamPageSettings::rateOf(page.txRate).value_or(9600.0));
    s.txClockError = page.txClockError;
    s.txFraming = page.transmitterFraming();
    s.idleBits = page.idleBits;
    s.rxRate = static_cast<int>(StreamPageSettings::rateOf(page.rxRate).value_or(9600.0));
    s.rxClockError = page.rxClockError;
    s.rxKind = static_cast<ReceiverKind>(page.rxKind);
    // The receiver framing is kept only when the page has its own format, so a setup whose
    // rxFraming was empty comes back through streamSettingsOf and this function with it still
    // empty.
    if (page.ownFormat)
        s.rxFraming = page.receiverFraming();
    s.noise = page.noise;
    s.noiseWidth = page.noiseWidth;
    s.seed = page.seed;
    s.breakBits = page.breakBits;
    s.invert = page.invert;
    return s;
}

// Which settings of a channel the page shows otherwise than the experiment says.
void compareChannel(const ChannelSettings &wanted, const ChannelSettings &shown, int channel,
                    QStringList &out)
{
    // Each difference is named with its channel, such as "csatorna2.stop"; delay and speed differ
    // when either the value or its unit does.
    const QString prefix = QStringLiteral("csatorna%1.").arg(channel);
    const auto differ = [&](bool differs, const char *name) {
        if (differs)
            out.append(prefix + QLatin1String(name));
    };
    differ(wanted.sending != shown.sending, "adatkuldes");
    differ(wanted.handshake != shown.handshake, "handshake");
    differ(wanted.delay != shown.delay || wanted.delayUnit != shown.delayUnit, "kesleltetes");
    differ(wanted.dataByte != shown.dataByte, "adat");
    differ(wanted.speed != shown.speed || wanted.speedUnit != shown.speedUnit, "sebesseg");
    differ(wanted.parity != shown.parity, "paritas");
    differ(wanted.stopBits != shown.stopBits, "stop");
}

} // namespace

ExperimentPages::ExperimentPages(QTabWidget *tabs, DataPacketPage *packet, TransmitReceivePage *transmit,
                                 StreamPage *stream)
    : m_tabs(tabs), m_packet(packet), m_transmit(transmit), m_stream(stream)
{
}

void ExperimentPages::show(const char *tabName) const
{
    // The tab is looked up by object name among m_tabs' descendants and shown only when it is one
    // of its pages.
    if (QWidget *tab = m_tabs->findChild<QWidget *>(QLatin1String(tabName)); tab && m_tabs->indexOf(tab) >= 0)
        m_tabs->setCurrentWidget(tab);
}

QStringList ExperimentPages::setUp(const Experiment &x)
{
    // Only the TransmitReceive case fills this list; the other pages always return it empty.
    QStringList differing;
    switch (x.page) {
    case ExperimentPage::TransmitReceive:
        show("TabSheet43");
        for (int c = 1; c <= 2; ++c) {
            const ChannelSettings &s = x.channels[static_cast<std::size_t>(c - 1)];
            // Two naming patterns are used: the "_cs<n>_" names for a channel's own settings and
            // the "_<n>_" names for its framing.
            const auto name = [c](const char *suffix) {
                return QStringLiteral("qel_rs232_avsz_cs%1_").arg(c) + QLatin1String(suffix);
            };
            const auto frameName = [c](const char *suffix) {
                return QStringLiteral("qel_rs232_avsz_%1_").arg(c) + QLatin1String(suffix);
            };
            // sending maps to index 0 and handshake to index 1: the two groups order their choices
            // the other way round.
            setRadio(m_transmit, name("adatkulde"), s.sending ? 0 : 1);
            setRadio(m_transmit, name("handshake"), s.handshake ? 1 : 0);
            setRadio(m_transmit, name("kesiktip"), static_cast<int>(s.delayUnit));
            setSpin(m_transmit, name("kesik"), s.delay);
            setSpin(m_transmit, name("d1"), s.dataByte);
            // The unit first: choosing it converts the speed shown, which is then overwritten.
            setRadio(m_transmit, name("sebmertekegyseg"), s.speedUnit == SpeedUnit::Kbps ? 1 : 0);
            setSpin(m_transmit, name("seb"), s.speed);
            setRadio(m_transmit, frameName("paritas"), static_cast<int>(s.parity));
            setRadio(m_transmit, frameName("stop"), stopIndex(s.stopBits));
            // The values set are read back from the page, so any setting the page did not take (a
            // missing widget, or a value it shows otherwise) lands in the returned list.
            compareChannel(s, m_transmit->channelSettings(c), c, differing);
        }
        showTab(m_transmit, QStringLiteral("qel_rs232_pc_szim_pc"), QStringLiteral("TabSheet1"));
        break;
    case ExperimentPage::DataPacket:
        show("qel_rs232_pc_szim");
        setSpin(m_packet, QStringLiteral("qel_rs232_acssz_d"), x.packet.byte);
        setRadio(m_packet, QStringLiteral("qel_rs232_acssz_paritasvane"), static_cast<int>(x.packet.parity));
        setRadio(m_packet, QStringLiteral("qel_rs232_acssz_stopbittip"), stopIndex(x.packet.stop));
        showTab(m_packet, QStringLiteral("PageControl11"), QStringLiteral("TabSheet39"));
        showTab(m_packet, QStringLiteral("qel_rs232_pc_acsz_pc"), QStringLiteral("TabSheet44"));
        break;
    case ExperimentPage::ByteString: {
        show("stream_tab");
        // A page that is measuring is sent back through its button before the settings are
        // written.
        if (m_stream->measuring())
            click(m_stream, QStringLiteral("stream_back_to_simulation"));
        auto *panel = m_stream->findChild<StreamSettingsPanel *>();
        // Without a settings panel the tab is shown but nothing is set.
        if (!panel)
            break;
        panel->setSettings(streamSettingsOf(x.stream));
        if (x.stream.hex) {
            // The hex field, as if typed: the page then reads its bytes from there.
            if (auto *hex = child<QLineEdit>(panel, QStringLiteral("stream_hex"))) {
                hex->setText(hexField(x.stream));
                // setText does not emit textEdited, which Qt sends only for user edits, so it is
                // emitted by hand for the page to read the bytes.
                Q_EMIT hex->textEdited(hex->text());
            }
        }
        break;
    }
    }
    return differing;
}

void ExperimentPages::run(ExperimentPage page)
{
    // The two older pages also move to their result tab after the click; the byte-string page is
    // only started.
    switch (page) {
    case ExperimentPage::TransmitReceive:
        click(m_transmit, QStringLiteral("qel_rs232_avsz_szim"));
        showTab(m_transmit, QStringLiteral("qel_rs232_pc_szim_pc"), QStringLiteral("TabSheet5"));
        break;
    case ExperimentPage::DataPacket:
        click(m_packet, QStringLiteral("qel_rs232_acssz_szim"));
        showTab(m_packet, QStringLiteral("qel_rs232_pc_acsz_pc"), QStringLiteral("TabSheet45"));
        break;
    case ExperimentPage::ByteString:
        click(m_stream, QStringLiteral("stream_run"));
        break;
    }
}

std::optional<Experiment> ExperimentPages::current() const
{
    // The experiment is read back from whichever tab is in front, giving none for any other tab.
    QWidget *page = m_tabs->currentWidget();
    Experiment x;
    if (page == m_transmit) {
        x.page = ExperimentPage::TransmitReceive;
        x.channels = {m_transmit->channelSettings(1), m_transmit->channelSettings(2)};
        return x;
    }
    if (page == m_packet) {
        x.page = ExperimentPage::DataPacket;
        if (auto *spin = child<SpinEdit>(m_packet, QStringLiteral("qel_rs232_acssz_d")))
            x.packet.byte = spin->value();
        if (auto *parity = child<RadioGroup>(m_packet, QStringLiteral("qel_rs232_acssz_paritasvane")))
            x.packet.parity = static_cast<ParityMode>(std::clamp(parity->itemIndex(), 0, 4));
        if (auto *stop = child<RadioGroup>(m_packet, QStringLiteral("qel_rs232_acssz_stopbittip")))
            x.packet.stop = static_cast<StopBits>(std::clamp(stop->itemIndex(), 0, 2));
        return x;
    }
    // The stream page is found by ancestry rather than identity, since it sits inside its tab
    // instead of being the tab itself.
    if (page && page->isAncestorOf(m_stream)) {
        x.page = ExperimentPage::ByteString;
        if (auto *panel = m_stream->findChild<StreamSettingsPanel *>())
            x.stream = setupOf(panel->settings());
        return x;
    }
    return std::nullopt;
}
