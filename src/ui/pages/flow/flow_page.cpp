// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pages/flow/flow_page.h"

#include "stream/stream.h"
#include "ui/background_work.h"
#include "ui/language.h"
#include "ui/pages/flow/flow_chart_panel.h"
#include "ui/pages/flow/flow_step.h"
#include "ui/pages/flow/flow_table_model.h"
#include "ui/pages/flow/flow_texts.h"
#include "ui/step_bar.h"
#include "ui/step_controller.h"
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
// A run of up to this many bytes, with its events, takes a few milliseconds: it runs at once; a longer
// one on the worker.
constexpr long long kQuickRunBytes = 4096;

} // namespace

FlowPage::FlowPage(Platform &platform, QWidget *parent) : QWidget(parent), m_platform(platform)
{
    setObjectName(QStringLiteral("flow_page"));
    m_runs = new BackgroundWork(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    auto *settings = new QGroupBox;
    language::follow(settings, [settings] { settings->setTitle(tr("Beállítások")); });
    buildSettings(settings);
    layout->addWidget(settings);

    m_chart = new FlowChartPanel(m_platform);
    layout->addWidget(m_chart, 3);
    m_stepBar = new StepBar(QStringLiteral("flow"), this);
    m_stepBar->setWording(
        [] { return tr("A következő elveszett bájt (túlfutás vagy megtelt puffer)"); },
        [] { return tr("A vevő FIFO-jának és a program pufferének telítettsége, és az RTS"); });
    m_stepBar->setStepAvailable(false);
    layout->addWidget(m_stepBar);
    connect(m_stepBar, &StepBar::modeChanged, this, &FlowPage::stepModeChanged);
    connect(m_stepBar->controller(), &StepController::positionChanged, this, &FlowPage::showStep);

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
    // The first call makes the first run. Later ones word the run shown in the new language, keeping step
    // mode where it is; a refusal is worded again by running the settings again.
    language::follow(m_summary, [this] {
        if (!m_run || !m_problem->fullText().isEmpty())
            run();
        else
            showSummary();
    });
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
            tr("A program ennyi bájtot vesz ki a pufferéből másodpercenként, egyenként. 0: a "
               "program a szünet végéig nem olvas, akkor egyszerre kivesz mindent, és "
               "onnantól lépést tart"));
    });
    m_stall = spin(0, static_cast<int>(rs232::kMaxStallUs), 0);
    m_stall->setSingleStep(1000);
    put(m_stall, "flow_stall", [] { return tr("Szünet (µs):"); });
    language::follow(m_stall, [this] {
        m_stall->setToolTip(tr("A program eddig az időpontig nem olvas semmit (0 bájt/s olvasásnál "
                               "ezután egyszerre kivesz mindent)"));
    });
    for (int c = 1; c < 8; c += 2)
        grid->setColumnStretch(c, 1);
    m_problem = new ElidedLabel;
    m_problem->setObjectName(QStringLiteral("flow_problem"));
    theme::followErrorText(m_problem);
    m_problem->setWordWrap(true);
    grid->addWidget(m_problem, row, column, 1, 3);
    m_busy = new QLabel;
    m_busy->setObjectName(QStringLiteral("flow_busy"));
    language::follow(m_busy, [this] { m_busy->setText(tr("Számol…")); });
    m_busy->setVisible(false);
    grid->addWidget(m_busy, row, column + 3);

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
    // A program that reads at a pace of 0 stalls first: without a stall of its own it takes the usual one.
    connect(m_reader, &QSpinBox::valueChanged, this, [this](int pace) {
        if (pace == 0 && m_stall->value() == 0) {
            const QSignalBlocker blocker(m_stall);
            m_stall->setValue(static_cast<int>(rs232::kDefaultReaderStallUs));
        }
        run();
    });
    for (QSpinBox *field : {m_repeat, m_latency, m_low, m_stall})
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

FlowPage::~FlowPage()
{
    // The run under way stops at its next look at the flag, so the worker's wait is short; the worker
    // ends before the parts its result would reach.
    if (m_stop)
        *m_stop = true;
    delete m_runs;
}

bool FlowPage::busy() const
{
    return m_runs->pending() > 0;
}

void FlowPage::run()
{
    if (m_building)
        return;
    // A new setting ends step mode: its events are the old run's.
    m_stepBar->setStepping(false);
    QString problem;
    std::optional<rs232::FlowSettings> settings = readSettings(&problem);
    if (!settings) {
        // Settings that cannot be run: a run under way for older ones is of no use any more.
        ++m_runGeneration;
        if (m_stop)
            *m_stop = true;
        m_runPending = false;
        showFailure(problem);
        return;
    }
    // The page keeps every run's events, for step mode.
    settings->recordEvents = true;
    const int generation = ++m_runGeneration;
    const long long total = static_cast<long long>(settings->bytes.size()) * settings->repeat;
    if (total <= kQuickRunBytes && m_runs->pending() == 0) {
        rs232::Outcome<rs232::FlowRun> result = rs232::runFlow(*settings);
        if (!result) {
            showFailure(FlowTexts::failure(result.error));
            return;
        }
        showRun(std::make_shared<const rs232::FlowRun>(std::move(*result)));
        return;
    }
    // A long run goes to the worker; while one runs, it is stopped and the newest settings run next.
    if (m_runs->pending() > 0) {
        m_runPending = true;
        if (m_stop)
            *m_stop = true;
        showBusy();
        return;
    }
    m_stop = std::make_shared<std::atomic<bool>>(false);
    m_runs->run(
        [this, settings = *settings, stop = m_stop, generation]() -> BackgroundWork::FollowUp {
            using Run = rs232::Outcome<rs232::FlowRun>;
            auto result = std::make_shared<Run>();
            try {
                *result = rs232::runFlow(settings, stop.get());
            } catch (const std::bad_alloc &) {
                *result = Run::fail(rs232::Problem::OutOfMemory, "the run did not fit in memory");
            }
            return [this, result, generation] {
                showBusy();
                if (m_runPending) {
                    m_runPending = false;
                    run();
                    return;
                }
                if (generation != m_runGeneration)
                    return;
                if (!*result) {
                    showFailure(FlowTexts::failure(result->error));
                    return;
                }
                showRun(std::make_shared<const rs232::FlowRun>(std::move(**result)));
            };
        },
        [this, generation](std::exception_ptr) {
            showBusy();
            // A run that failed in a way the model does not name: said as a failure all the same.
            if (m_runPending) {
                m_runPending = false;
                run();
                return;
            }
            if (generation == m_runGeneration)
                showFailure(FlowTexts::failure("the run stopped unexpectedly"));
        });
    showBusy();
}

// While a run is under way, the page says so, and the run shown (soon replaced) is not stepped through.
void FlowPage::showBusy()
{
    const bool busy = m_runs->pending() > 0;
    m_busy->setVisible(busy);
    m_stepBar->setStepAvailable(m_run && !busy);
}

void FlowPage::showFailure(const QString &problem)
{
    m_problem->setFullText(problem);
    showBusy();
    Q_EMIT runShown();
}

void FlowPage::showRun(std::shared_ptr<const rs232::FlowRun> run)
{
    m_problem->setFullText(QString());
    m_stepBar->setStepping(false);
    m_run = std::move(run);
    m_stepBar->setStepAvailable(m_run != nullptr);
    m_model->setRun(m_run);
    m_chart->setRun(m_run);
    showSummary();
    showBusy();
    Q_EMIT runShown();
}

void FlowPage::showRow(int row)
{
    if (m_stepSelecting || !m_run || row < 0 || row >= static_cast<int>(m_run->bytes.size()))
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

void FlowPage::stepModeChanged(bool on)
{
    StepController *steps = m_stepBar->controller();
    if (!on || !m_run || m_run->events.empty()) {
        steps->clear();
        m_chart->setStepCut(std::nullopt);
        if (on)
            m_stepBar->setStepping(false);
        return;
    }
    steps->setRun(static_cast<int>(m_run->events.size()), FlowStep::byteStarts(*m_run),
                  FlowStep::losses(*m_run));
}

void FlowPage::showStep(int position)
{
    if (!m_run || position < 0 || static_cast<std::size_t>(position) >= m_run->events.size())
        return;
    const auto event = static_cast<std::size_t>(position);
    m_chart->setStepCut(event);
    m_stepBar->setEventText(FlowStep::eventText(*m_run, event));
    m_stepBar->setRegisterText(FlowStep::stateText(*m_run, event));
    const int byte = m_run->events[event].byte;
    if (byte >= 0 && byte < m_model->rowCount()) {
        m_stepSelecting = true;
        m_table->selectRow(byte);
        m_stepSelecting = false;
    }
}
