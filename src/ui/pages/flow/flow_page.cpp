// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pages/flow/flow_page.h"

#include "stream/stream.h"
#include "ui/language.h"
#include "ui/pages/flow/flow_chart_panel.h"
#include "ui/pages/flow/flow_table_model.h"
#include "ui/pages/flow/flow_texts.h"
#include "ui/theme.h"
#include "widgets/elidedlabel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const int kRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600};
const char *const kFormats[] = {"8N1", "8E1", "8O1", "8N2", "7E1", "7O1", "7N1", "7N2", "5N1", "9N1"};
const int kRxFifos[] = {1, 16, 64};
constexpr int kDefaultRate = 115200;
constexpr int kDefaultRepeat = 8;

} // namespace

FlowPage::FlowPage(Platform &platform, QWidget *parent) : QWidget(parent), m_platform(platform)
{
    setObjectName(QStringLiteral("flow_page"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    auto *settings = new QGroupBox;
    language::follow(settings, [settings] { settings->setTitle(tr("Beállítások")); });
    buildSettings(settings);
    layout->addWidget(settings);

    m_chart = new FlowChartPanel(m_platform);
    layout->addWidget(m_chart, 3);

    auto *results = new QSplitter(Qt::Horizontal);
    m_table = new QTableView;
    m_table->setObjectName(QStringLiteral("flow_table"));
    m_model = new FlowTableModel(m_table);
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->setVisible(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 4);
    m_table->horizontalHeader()->setStretchLastSection(true);
    language::follow(m_table, [this] {
        m_model->retranslate();
        const QFontMetrics metrics(m_table->font());
        const QFontMetrics header(m_table->horizontalHeader()->font());
        // Each column as wide as its header or its widest likely content; the fate column gets what the
        // longest fate needs, the instants share the rest.
        const QString widest[] = {QStringLiteral("65536"), QStringLiteral("1FF"),
                                  FlowTexts::fate(rs232::ByteFate::Overrun), FlowTexts::number(999999.9, 1)};
        for (int c = 0; c < FlowTableModel::ColumnCount; ++c) {
            const QString content = widest[std::min(c, 3)];
            m_table->setColumnWidth(
                c, std::max(header.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString()),
                            metrics.horizontalAdvance(content)) +
                       12);
        }
    });
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    showRow(current.row());
            });
    results->addWidget(m_table);
    // The summary and the refusal wrap; a word too long for any line is shortened in the middle.
    m_summary = new ElidedLabel;
    m_summary->setObjectName(QStringLiteral("flow_summary"));
    m_summary->setWordWrap(true);
    m_summary->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_summary->setMargin(4);
    auto *summaryScroll = new QScrollArea;
    summaryScroll->setWidget(m_summary);
    summaryScroll->setWidgetResizable(true);
    results->addWidget(summaryScroll);
    results->setSizes({470, 380});
    layout->addWidget(results, 2);
    m_building = false;
    // The run's sentences, and a refusal, in the window's language; the first call makes the first run.
    language::follow(m_summary, [this] { run(); });
}

void FlowPage::buildSettings(QWidget *box)
{
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    int column = 0, row = 0;
    // A caption and its field, in pairs left to right.
    const auto put = [&](QWidget *field, const char *name, std::function<QString()> caption, int span = 1) {
        auto *label = new QLabel;
        // A caption wraps rather than being cut where the page is drawn smaller or the font is wider.
        label->setWordWrap(true);
        language::follow(label, [label, caption] { label->setText(caption()); });
        label->setBuddy(field);
        field->setObjectName(QLatin1String(name));
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1, 1, span);
        column += 1 + span;
    };
    const auto nextRow = [&] {
        ++row;
        column = 0;
    };
    const auto spin = [](int low, int high, int value) {
        auto *s = new QSpinBox;
        s->setMaximumWidth(110);
        s->setRange(low, high);
        s->setValue(value);
        s->setAccelerated(true);
        return s;
    };

    m_text = new QLineEdit;
    m_text->setText(tr("Az RS232 vevője csak akkor nem veszít bájtot, ha időben kiolvassák."));
    put(
        m_text, "flow_text", [] { return tr("Szöveg:"); }, 5);
    m_repeat = spin(1, static_cast<int>(rs232::kMaxBytes), kDefaultRepeat);
    put(m_repeat, "flow_repeat", [] { return tr("Ismétlés:"); });
    m_flow = new QComboBox;
    // The longest mode's name would widen the whole grid; the list shows them whole when opened.
    m_flow->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_flow->setMinimumContentsLength(14);
    put(
        m_flow, "flow_control", [] { return tr("Folyamvezérlés:"); }, 1);
    language::follow(m_flow, [this] {
        const QSignalBlocker blocker(m_flow);
        const int current = std::max(0, m_flow->currentIndex());
        m_flow->clear();
        m_flow->addItems(FlowTexts::flowModes());
        m_flow->setCurrentIndex(current);
    });
    nextRow();

    m_rate = new QComboBox;
    for (int rate : kRates)
        m_rate->addItem(QString::number(rate), rate);
    m_rate->setCurrentIndex(m_rate->findData(kDefaultRate));
    put(m_rate, "flow_rate", [] { return tr("Sebesség (bit/s):"); });
    m_format = new QComboBox;
    for (const char *format : kFormats)
        m_format->addItem(QLatin1String(format));
    put(m_format, "flow_format", [] { return tr("Keret:"); });
    m_txFifo = new QComboBox;
    m_txFifo->addItem(QStringLiteral("1"), 1);
    m_txFifo->addItem(QStringLiteral("16"), 16);
    m_txFifo->setCurrentIndex(1);
    put(m_txFifo, "flow_tx_fifo", [] { return tr("Adó FIFO:"); });
    m_rxFifo = new QComboBox;
    put(m_rxFifo, "flow_fifo", [] { return tr("Vevő FIFO:"); });
    language::follow(m_rxFifo, [this] {
        const QSignalBlocker blocker(m_rxFifo);
        const int current = m_rxFifo->currentIndex() < 0 ? 1 : m_rxFifo->currentIndex();
        m_rxFifo->clear();
        const QStringList names = FlowTexts::receiveFifos();
        for (int i = 0; i < 3; ++i)
            m_rxFifo->addItem(names[i], kRxFifos[i]);
        m_rxFifo->setCurrentIndex(current);
    });
    m_trigger = new QComboBox;
    put(m_trigger, "flow_trigger", [] { return tr("Triggerszint:"); });
    nextRow();

    m_latency = spin(0, static_cast<int>(rs232::kMaxLatencyUs), 100);
    m_latency->setSingleStep(10);
    put(m_latency, "flow_latency", [] { return tr("Késleltetés (µs):"); });
    language::follow(m_latency,
                     [this] { m_latency->setToolTip(tr("A megszakítástól a kezelő futásáig eltelt idő")); });
    m_buffer = spin(1, rs232::kMaxFlowBuffer, 256);
    put(m_buffer, "flow_buffer", [] { return tr("Puffer (bájt):"); });
    m_high = spin(1, 256, 192);
    put(m_high, "flow_high", [] { return tr("Felső vízjel:"); });
    m_low = spin(0, 191, 64);
    put(m_low, "flow_low", [] { return tr("Alsó vízjel:"); });
    nextRow();
    m_reader = spin(0, 10'000'000, 5000);
    m_reader->setSingleStep(500);
    put(m_reader, "flow_reader", [] { return tr("Olvasás (bájt/s):"); });
    language::follow(m_reader, [this] {
        m_reader->setToolTip(
            tr("A program ennyi bájtot vesz ki a pufferéből másodpercenként; 0: amit talál, azonnal"));
    });
    m_stall = spin(0, static_cast<int>(rs232::kMaxStallUs), 0);
    m_stall->setSingleStep(1000);
    put(m_stall, "flow_stall", [] { return tr("Olvas ettől (µs):"); });
    language::follow(m_stall,
                     [this] { m_stall->setToolTip(tr("A program eddig az időpontig nem olvas semmit")); });
    for (int c = 1; c < 8; c += 2)
        grid->setColumnStretch(c, 1);
    m_problem = new ElidedLabel;
    m_problem->setObjectName(QStringLiteral("flow_problem"));
    theme::followErrorText(m_problem);
    m_problem->setWordWrap(true);
    grid->addWidget(m_problem, row, column, 1, 4);

    fifoChosen();
    connect(m_rxFifo, &QComboBox::currentIndexChanged, this, [this] {
        fifoChosen();
        run();
    });
    connect(m_buffer, &QSpinBox::valueChanged, this, [this] {
        bufferChanged();
        run();
    });
    connect(m_high, &QSpinBox::valueChanged, this, [this] {
        bufferChanged();
        run();
    });
    connect(m_text, &QLineEdit::textChanged, this, &FlowPage::run);
    for (QSpinBox *field : {m_repeat, m_latency, m_low, m_reader, m_stall})
        connect(field, &QSpinBox::valueChanged, this, &FlowPage::run);
    for (QComboBox *field : {m_rate, m_format, m_txFifo, m_trigger, m_flow})
        connect(field, &QComboBox::currentIndexChanged, this, &FlowPage::run);
}

// The trigger levels follow the FIFO's depth; the level chosen stays where the new depth has it, else the
// highest one below it is taken.
void FlowPage::fifoChosen()
{
    const int depth = m_rxFifo->currentData().toInt();
    const int before = m_trigger->count() > 0 ? m_trigger->currentData().toInt() : 14;
    const QSignalBlocker blocker(m_trigger);
    m_trigger->clear();
    int pick = 0;
    for (int level : rs232::triggerLevelsOf(depth)) {
        m_trigger->addItem(QString::number(level), level);
        if (level <= before)
            pick = m_trigger->count() - 1;
    }
    m_trigger->setCurrentIndex(pick);
}

// The water marks stay within the buffer, the low one under the high one.
void FlowPage::bufferChanged()
{
    const QSignalBlocker highBlocker(m_high);
    const QSignalBlocker lowBlocker(m_low);
    m_high->setMaximum(m_buffer->value());
    m_low->setMaximum(m_high->value() - 1);
}

std::optional<rs232::FlowSettings> FlowPage::readSettings(QString *problem) const
{
    rs232::FlowSettings s;
    const rs232::Outcome<std::vector<unsigned>> bytes =
        rs232::windows1250Values(m_text->text().toStdString());
    if (!bytes) {
        *problem = tr("A szövegben olyan karakter van, amely nincs a Windows-1250 kódlapon.");
        return std::nullopt;
    }
    if (bytes->empty()) {
        *problem = tr("Nincs elküldendő bájt: írjon be egy szöveget.");
        return std::nullopt;
    }
    const long long total = static_cast<long long>(bytes->size()) * m_repeat->value();
    if (total > static_cast<long long>(rs232::kMaxBytes)) {
        *problem = tr("Legfeljebb %1 bájt küldhető egyszerre (most %2).").arg(rs232::kMaxBytes).arg(total);
        return std::nullopt;
    }
    s.bytes = *bytes;
    s.repeat = m_repeat->value();
    s.rate = m_rate->currentData().toDouble();
    s.framing = *rs232::parseFraming(m_format->currentText().toStdString());
    if (s.framing.dataBits < 8) {
        for (unsigned value : s.bytes)
            if (value > s.framing.maxValue()) {
                *problem = tr("A szöveg egy bájtja (%1 hex) nem fér el %2 adatbitben.")
                               .arg(QString::number(value, 16).toUpper())
                               .arg(s.framing.dataBits);
                return std::nullopt;
            }
    }
    s.txFifo = m_txFifo->currentData().toInt();
    s.rxFifo = m_rxFifo->currentData().toInt();
    s.trigger = m_trigger->currentData().toInt();
    s.latencyUs = m_latency->value();
    s.buffer = m_buffer->value();
    s.highWater = m_high->value();
    s.lowWater = m_low->value();
    s.readerBytesPerSecond = m_reader->value();
    s.stallUs = m_stall->value();
    s.flow = static_cast<rs232::FlowControl>(std::max(0, m_flow->currentIndex()));
    return s;
}

void FlowPage::run()
{
    if (m_building)
        return;
    QString problem;
    const std::optional<rs232::FlowSettings> settings = readSettings(&problem);
    rs232::Outcome<rs232::FlowRun> result;
    if (settings) {
        result = rs232::runFlow(*settings);
        if (!result)
            problem = FlowTexts::failure(result.error);
    }
    m_problem->setFullText(problem);
    if (!problem.isEmpty())
        return;
    m_run = std::make_shared<const rs232::FlowRun>(std::move(*result));
    m_model->setRun(m_run);
    m_chart->setRun(m_run);
    showSummary();
}

void FlowPage::showRow(int row)
{
    if (!m_run || row < 0 || row >= static_cast<int>(m_run->bytes.size()))
        return;
    const rs232::FlowByte &byte = m_run->bytes[static_cast<std::size_t>(row)];
    // The byte in the middle of a view some twenty frames wide, its frame outlined.
    const double span = 24.0 * m_run->frameTime;
    m_chart->setWindow(byte.start - span / 2.0, byte.start + span / 2.0);
    m_chart->highlight(byte.start, byte.end);
}

void FlowPage::showSummary()
{
    if (!m_run)
        return;
    m_summary->setFullText(FlowTexts::summary(*m_run, rs232::summarizeFlowRun(*m_run)));
}
