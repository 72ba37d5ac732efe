// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pages/stream/record_dialog.h"

#include "ui/Platform.h"
#include "ui/background_work.h"
#include "ui/language.h"
#include "ui/pages/stream/capture_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <new>

using rs232::capture::RecordControl;
using rs232::capture::RecordProblem;

namespace {

// Serial lines run at up to a few hundred kbit/s: 1 MHz gives a 115 200 bit/s bit eight samples, and a
// device that offers it is set to it at first.
constexpr std::uint64_t kPreferredRate = 1'000'000;
// One second, the duration the spin box shows when the dialog opens.
constexpr int kDefaultMilliseconds = 1000;
// Ten minutes in milliseconds (600 000), the top of the duration spin box's range; its bottom is 1
// ms.
constexpr int kMaxMilliseconds = 10 * 60 * 1000;

// The rates the combo offers: a device's list, or for a range the 1-2-5 steps within it.
std::vector<std::uint64_t> offeredRates(const rs232::capture::SampleRates &rates)
{
    // A zero top marks a device that names its rates one by one: that list is offered as it
    // stands, with no 1 kHz floor.
    if (rates.high == 0)
        return rates.list;
    std::vector<std::uint64_t> offered;
    // Decades run 1, 10, 100 and so on, and stop past the range's top or at 10^10. The cap keeps
    // decade * 10 from wrapping the 64-bit value when the top is huge. Each decade is tried at 1,
    // 2 and 5 times itself, and rates.offers decides which of these the device takes.
    for (std::uint64_t decade = 1; decade <= rates.high && decade <= 10'000'000'000ULL; decade *= 10)
        for (std::uint64_t step : {1, 2, 5})
            if (decade * step >= 1000 && rates.offers(decade * step))
                offered.push_back(decade * step);
    // A range too narrow to hold any 1-2-5 step of 1 kHz or more still offers one rate, its
    // highest, so the combo is not left empty.
    if (offered.empty() && rates.highest() > 0)
        offered.push_back(rates.highest());
    return offered;
}

// Vendor and model when either is known, else the driver's name, then the driver and connection in
// brackets. A "demo" driver with no vendor, model or connection gives "demo (demo)".
QString deviceCaption(const rs232::capture::DeviceInfo &device)
{
    QString name =
        QString::fromStdString(device.vendor + (device.vendor.empty() ? "" : " ") + device.model).trimmed();
    if (name.isEmpty())
        name = QString::fromStdString(device.driver);
    QString where = QString::fromStdString(device.driver);
    if (!device.connection.empty())
        where += QStringLiteral(", ") + QString::fromStdString(device.connection);
    return QStringLiteral("%1 (%2)").arg(name, where);
}

// The argument the recorder is given for a listed device. It is stored as the combo item's data,
// and scanned finds the chosen device again by it. An fx2lafw device on connection 1.5 gives
// "fx2lafw:conn=1.5".
QString specOf(const rs232::capture::DeviceInfo &device)
{
    QString argument = QString::fromStdString(device.driver);
    if (!device.connection.empty())
        argument += QStringLiteral(":conn=") + QString::fromStdString(device.connection);
    return argument;
}

// A name a file system takes: the driver's part of a argument, letters, digits and "-" only.
QString fileSafeDriver(const QString &argument)
{
    // Only the part before the first colon is kept: "fx2lafw:conn=1.5" gives "fx2lafw". Any
    // character that is not a letter, digit or "-" becomes "_".
    QString name = argument.section(QLatin1Char(':'), 0, 0);
    for (QChar &c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    // A typed argument that starts with a colon leaves nothing, so a fixed name stands in for the
    // file name's driver part.
    return name.isEmpty() ? QStringLiteral("eszkoz") : name;
}

} // namespace

// A recording under way: the worker reads its control flag; progress is posted only when it shows.
struct RecordDialog::Job
{
    // Set to Stop or Cancel on the GUI thread and read by the worker while it records.
    std::atomic<RecordControl> control{RecordControl::Run};
    // Starts at -1 so that the first report, even one at 0, is posted.
    std::atomic<int> lastPermille{-1};
    // Starts false, so the first report that says the recording waits for the trigger is posted.
    std::atomic<bool> lastWaiting{false};
    // Where the worker writes: it goes when the last of the dialog, the worker and its follow-up lets it
    // go, never while the worker still writes into it (a cancelled recording ends in the background).
    std::shared_ptr<QTemporaryDir> folder;
};

// Cancelled and None give an empty text, since a cancelled recording is not reported. Some
// problems put the reader's detail into the sentence as %1. Others add it after a blank line, and
// only when it is not empty.
QString recordFailureMessage(const rs232::capture::RecordError &error)
{
    const QString detail = QString::fromStdString(error.detail);
    const auto withDetail = [&detail](const QString &text) {
        return detail.isEmpty() ? text : text + QStringLiteral("\n\n") + detail;
    };
    switch (error.problem) {
    case RecordProblem::None:
    case RecordProblem::Cancelled:
        return {};
    case RecordProblem::LibraryFailed:
        return withDetail(QCoreApplication::translate(
            "RecordDialog", "A logikai analizátorokat kezelő könyvtár (libsigrok) nem indul el."));
    case RecordProblem::BadDriverArgument:
        return QCoreApplication::translate(
                   "RecordDialog", "„%1” nem eszközmegadás. Alakja: MEGHAJTÓ vagy MEGHAJTÓ:kulcs=érték, "
                                   "például fx2lafw vagy fx2lafw:conn=1.5.")
            .arg(detail);
    case RecordProblem::NoSuchDriver:
        return QCoreApplication::translate("RecordDialog", "Nincs „%1” nevű meghajtó.").arg(detail);
    case RecordProblem::BadDriverOption:
        return QCoreApplication::translate("RecordDialog", "A meghajtó nem fogadja el ezt a megadást: %1")
            .arg(detail);
    case RecordProblem::NoDevice:
        return QCoreApplication::translate(
                   "RecordDialog",
                   "Nem található eszköz: %1.\n\nCsatlakoztassa az analizátort, majd keressen újra.")
            .arg(detail);
    case RecordProblem::OpenFailed:
        return withDetail(QCoreApplication::translate(
            "RecordDialog", "Az eszköz nem nyitható meg: talán nincs jogosultság a használatához, "
                            "vagy egy másik program használja."));
    case RecordProblem::NoLogicChannel:
        return QCoreApplication::translate("RecordDialog", "Az eszköznek nincs logikai csatornája.");
    case RecordProblem::NoSuchChannel:
        return QCoreApplication::translate("RecordDialog", "Az eszköznek nincs „%1” nevű csatornája.")
            .arg(detail);
    case RecordProblem::BadSampleRate:
        return QCoreApplication::translate("RecordDialog",
                                           "Ezt a mintavételi frekvenciát az eszköz nem támogatja: %1 Hz.")
            .arg(detail);
    case RecordProblem::BadLimit:
        return withDetail(QCoreApplication::translate(
            "RecordDialog", "Ez az időtartam ennél a mintavételi frekvenciánál nem vehető fel."));
    case RecordProblem::BadSetting:
        return QCoreApplication::translate("RecordDialog", "Az eszköz nem fogadja el ezt a beállítást: %1")
            .arg(detail);
    case RecordProblem::BadTrigger:
        return withDetail(
            QCoreApplication::translate("RecordDialog", "Az eszköz nem tud az első lefutó élre indítani."));
    case RecordProblem::AcquisitionFailed:
        return withDetail(
            QCoreApplication::translate("RecordDialog", "A felvétel megszakadt: talán kihúzták az eszközt."));
    case RecordProblem::NoSamples:
        return QCoreApplication::translate(
            "RecordDialog", "A felvételben nincs egyetlen minta sem: az indító lefutó él nem jött meg.");
    case RecordProblem::FileError:
        return withDetail(
            QCoreApplication::translate("RecordDialog", "A felvétel nem írható az ideiglenes mappába."));
    case RecordProblem::TooManyChannels:
        return QCoreApplication::translate(
                   "RecordDialog", "A(z) „%1” csatorna a 64. utáni: a program legfeljebb 64 csatornát "
                                   "vesz fel. Válasszon kevesebb csatornát.")
            .arg(detail);
    case RecordProblem::OutOfMemory:
        return QCoreApplication::translate("RecordDialog", "A felvétel nem fér el a memóriában.");
    }
    // Reached only for a problem value that none of the cases names.
    return withDetail(QCoreApplication::translate("RecordDialog", "A felvétel nem sikerült."));
}

// m_work is owned by the dialog and deleted in its destructor. No parent takes it.
RecordDialog::RecordDialog(Platform &platform, QWidget *parent)
    : QDialog(parent), m_platform(platform), m_work(new BackgroundWork)
{
    setObjectName(QStringLiteral("stream_record_dialog"));

    m_device = new QComboBox;
    m_device->setObjectName(QStringLiteral("stream_record_device"));
    // A device that is found only where it is told to look (a serial one) is typed as a driver argument.
    m_device->setEditable(true);
    // Typed text is never added as an item. driverArgument tells a typed argument from a listed
    // one by comparing the text with the current item's caption.
    m_device->setInsertPolicy(QComboBox::NoInsert);
    m_device->setMinimumContentsLength(28);
    m_scanButton = new QPushButton;
    m_scanButton->setObjectName(QStringLiteral("stream_record_scan"));
    m_channel = new QComboBox;
    m_channel->setObjectName(QStringLiteral("stream_record_channel"));
    m_channel->setEditable(true); // for a device typed as a argument
    m_channel->setInsertPolicy(QComboBox::NoInsert);
    m_rate = new QComboBox;
    m_rate->setObjectName(QStringLiteral("stream_record_rate"));
    m_duration = new QSpinBox;
    m_duration->setObjectName(QStringLiteral("stream_record_duration"));
    m_duration->setRange(1, kMaxMilliseconds);
    m_duration->setValue(kDefaultMilliseconds);
    m_duration->setSuffix(QStringLiteral(" ms"));
    m_trigger = new QCheckBox;
    m_trigger->setObjectName(QStringLiteral("stream_record_trigger"));
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("stream_record_progress"));
    // The bar counts in permille, the same unit the worker's progress reports are cut to.
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("stream_record_status"));
    m_status->setWordWrap(true);
    m_startButton = new QPushButton;
    m_startButton->setObjectName(QStringLiteral("stream_record_start"));
    m_startButton->setDefault(true);
    m_stopButton = new QPushButton;
    m_stopButton->setObjectName(QStringLiteral("stream_record_stop"));
    m_cancelButton = new QPushButton;
    m_cancelButton->setObjectName(QStringLiteral("stream_record_cancel"));

    auto *deviceRow = new QHBoxLayout;
    deviceRow->addWidget(m_device, 1);
    deviceRow->addWidget(m_scanButton);
    auto *form = new QFormLayout;
    // The labels get their captions in the language callback below, which captures these pointers
    // by copy.
    auto *deviceLabel = new QLabel, *channelLabel = new QLabel, *rateLabel = new QLabel,
         *durationLabel = new QLabel;
    form->addRow(deviceLabel, deviceRow);
    form->addRow(channelLabel, m_channel);
    form->addRow(rateLabel, m_rate);
    form->addRow(durationLabel, m_duration);
    // The captions in the window's language, and again after every switch of it.
    language::follow(this, [=, this] {
        setWindowTitle(tr("Felvétel logikai analizátorral"));
        m_device->setToolTip(tr("A megtalált eszközök; más is megadható meghajtó:kulcs=érték alakban, "
                                "például fx2lafw:conn=1.5"));
        m_scanButton->setText(tr("Keresés"));
        m_scanButton->setToolTip(tr("A csatlakoztatott eszközök keresése újra"));
        m_trigger->setText(tr("Indítás az első lefutó élre"));
        m_trigger->setToolTip(
            tr("A felvétel az első start bitnél (a nyugalmi 1 szintről 0-ra váltásnál) kezdődik"));
        m_startButton->setText(tr("Felvétel"));
        m_stopButton->setText(tr("Leállítás"));
        m_stopButton->setToolTip(tr("A felvétel befejezése most: ami eddig felvételre került, megmarad"));
        m_cancelButton->setText(tr("Mégse"));
        deviceLabel->setText(tr("Eszköz:"));
        channelLabel->setText(tr("Csatorna:"));
        rateLabel->setText(tr("Mintavétel:"));
        durationLabel->setText(tr("Időtartam:"));
    });
    // The trigger box sits on a row of its own, with no label.
    form->addRow(QString(), m_trigger);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(m_startButton, QDialogButtonBox::ActionRole);
    buttons->addButton(m_stopButton, QDialogButtonBox::ActionRole);
    buttons->addButton(m_cancelButton, QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_progress);
    layout->addWidget(m_status);
    layout->addWidget(buttons);

    connect(m_scanButton, &QPushButton::clicked, this, &RecordDialog::scan);
    // Choosing a device refills the channel and rate combos and sets the trigger box from that
    // device's abilities.
    connect(m_device, &QComboBox::currentIndexChanged, this, &RecordDialog::deviceChosen);
    // Typing changes driverArgument, and the start button is enabled only while that argument is
    // not empty.
    connect(m_device, &QComboBox::editTextChanged, this, &RecordDialog::updateControls);
    connect(m_startButton, &QPushButton::clicked, this, &RecordDialog::start);
    connect(m_stopButton, &QPushButton::clicked, this, &RecordDialog::stop);
    connect(m_cancelButton, &QPushButton::clicked, this, &RecordDialog::reject);
    // With no devices listed yet and no text typed, the start button starts disabled.
    updateControls();
}

RecordDialog::~RecordDialog()
{
    // A recording under way is thrown away, and the worker ends before the dialog does.
    if (m_job)
        m_job->control = RecordControl::Cancel;
    delete m_work;
}

// Counts scans and recordings on the worker, including one already thrown away that is still
// ending. Start stays blocked until it has ended.
bool RecordDialog::busy() const
{
    return m_work->pending() > 0;
}

void RecordDialog::scan()
{
    // A second click while a scan runs is ignored. The scan button is also disabled then.
    if (m_scanning)
        return;
    m_scanning = true;
    m_status->setText(tr("Eszközök keresése…"));
    updateControls();
    // Running out of memory is caught here and reported as a library failure with a reason. Any
    // other exception reaches the second handler, which gives the same problem with no detail.
    m_work->run([this]() -> BackgroundWork::FollowUp {
        auto result = std::make_shared<rs232::capture::ScanResult>();
        try {
            *result = rs232::capture::scanDevices();
        } catch (const std::bad_alloc &) {
            result->error = {RecordProblem::LibraryFailed, "out of memory"};
        }
        return [this, result] { scanned(*result); };
    },
                [this](std::exception_ptr) {
                    rs232::capture::ScanResult failed;
                    failed.error = {RecordProblem::LibraryFailed, {}};
                    scanned(failed);
                });
}

void RecordDialog::scanned(const rs232::capture::ScanResult &result)
{
    m_scanning = false;
    m_status->clear();
    // A failed scan keeps the device list that was shown before it and reports the failure in a
    // message.
    if (!result) {
        updateControls();
        m_platform.showMessage(
            Platform::MessageKind::Error,
            tr("Az eszközök keresése nem sikerült.\n\n%1").arg(recordFailureMessage(result.error)));
        return;
    }
    // The device chosen stays chosen when it is found again.
    const QString chosen = driverArgument();
    {
        // Signals are blocked while the combo is cleared and refilled. Without this, deviceChosen
        // would run on an index into m_devices while the list is half rebuilt.
        const QSignalBlocker blocker(m_device);
        m_device->clear();
        m_devices.clear();
        for (const rs232::capture::DeviceInfo &device : result.devices) {
            m_devices.append(device);
            m_device->addItem(deviceCaption(device), specOf(device));
        }
    }
    // The old choice is looked up by its argument, not its caption. A device that is found again
    // therefore stays chosen even if its caption changed.
    int index = m_device->findData(chosen);
    if (index < 0) {
        // A real analyser comes before the demo device.
        const auto real =
            std::find_if(m_devices.cbegin(), m_devices.cend(),
                         [](const rs232::capture::DeviceInfo &d) { return d.driver != "demo"; });
        // Example: with [demo, fx2lafw] index 1 is chosen, with [demo] index 0, and with no device
        // -1.
        index = real != m_devices.cend() ? int(real - m_devices.cbegin()) : (m_devices.isEmpty() ? -1 : 0);
    }
    m_device->setCurrentIndex(index);
    // Called by hand because the blocked refill may already have left the combo at this index. In
    // that case setCurrentIndex emits nothing, and the channels and rates would stay stale.
    deviceChosen(index);
    if (m_devices.isEmpty())
        m_status->setText(tr("Nem található eszköz."));
    updateControls();
}

void RecordDialog::deviceChosen(int index)
{
    // A typed argument, or no choice at all, leaves the channel and rate combos as they are.
    if (index < 0 || index >= m_devices.size())
        return;
    const rs232::capture::DeviceInfo &device = m_devices.at(index);
    const QString channel = m_channel->currentText();
    m_channel->clear();
    for (const std::string &name : device.logicChannels)
        m_channel->addItem(QString::fromStdString(name));
    // The channel named before is kept when the new device has it. Otherwise the first channel is
    // chosen, because findText's -1 becomes 0.
    m_channel->setCurrentIndex(std::max(0, m_channel->findText(channel)));
    // The rate is read before the combo is cleared, so that the same rate can be chosen again on
    // the new device.
    const std::uint64_t rate = m_rate->currentData().toULongLong();
    m_rate->clear();
    for (std::uint64_t offered : offeredRates(device.sampleRates))
        m_rate->addItem(frequencyText(double(offered)), QVariant::fromValue<qulonglong>(offered));
    // First the rate chosen before, then 1 MHz, then the last rate offered. With nothing offered
    // the index stays -1.
    int chosen = m_rate->findData(QVariant::fromValue<qulonglong>(rate));
    if (chosen < 0)
        chosen = m_rate->findData(QVariant::fromValue<qulonglong>(kPreferredRate));
    if (chosen < 0)
        chosen = m_rate->count() - 1;
    m_rate->setCurrentIndex(chosen);
    // A device without triggers also has the box unchecked, so that a later device with triggers
    // does not inherit a stale tick.
    m_trigger->setEnabled(device.triggers);
    if (!device.triggers)
        m_trigger->setChecked(false);
}

QString RecordDialog::driverArgument() const
{
    // Surrounding spaces are removed from a typed argument.
    const QString typed = m_device->currentText().trimmed();
    const int index = m_device->currentIndex();
    // The caption shown is a listed device's only while the text equals its item text. Any edit
    // makes the text count as a typed argument.
    if (index >= 0 && m_device->itemText(index) == m_device->currentText())
        return m_device->itemData(index).toString();
    return typed;
}

void RecordDialog::start()
{
    // busy also covers a running scan and a cancelled recording that has not ended yet, so two
    // recordings never share the device.
    if (m_job || busy())
        return;
    // QTemporaryDir replaces the X's with a unique suffix, and by default removes the folder when
    // it is destroyed.
    auto folder =
        std::make_shared<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/rs232-felvetel-XXXXXX"));
    if (!folder->isValid()) {
        m_platform.showMessage(
            Platform::MessageKind::Error,
            tr("A felvételhez nem hozható létre ideiglenes mappa.\n\n%1").arg(folder->errorString()));
        return;
    }
    const QString argument = driverArgument();
    m_channelName = m_channel->currentText();
    // The file name holds the driver's part of the argument and the platform's clock as
    // yyyyMMdd_HHmmss.
    m_path = folder->filePath(
        tr("felvetel_%1_%2.sr")
            .arg(fileSafeDriver(argument), m_platform.now().toString(QStringLiteral("yyyyMMdd_HHmmss"))));
    // The dialog holds the folder until the recording ends. The job holds it too, so that a
    // cancelled recording can still write into it.
    m_folder = folder;

    rs232::capture::RecordOptions options;
    options.driver = argument.toStdString();
    // With no channel named, the options' channels are left unset.
    if (!m_channelName.isEmpty())
        options.channels = {m_channelName.toStdString()};
    options.sampleRate = m_rate->currentData().toULongLong();
    options.milliseconds = static_cast<std::uint64_t>(m_duration->value());
    // A falling-edge trigger on the named channel, requested only when the box is ticked, the
    // device allows triggers and a channel is named.
    if (m_trigger->isChecked() && m_trigger->isEnabled() && !m_channelName.isEmpty())
        options.trigger = m_channelName.toStdString() + "=f";
    options.output = m_path.toStdString();

    auto job = std::make_shared<Job>();
    job->folder = std::move(folder);
    m_job = job;
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    m_status->setText(tr("Felvétel…"));
    updateControls();
    // The progress callback runs on the worker and posts through this pointer.
    BackgroundWork *work = m_work;
    m_work->run([this, work, job, options]() -> BackgroundWork::FollowUp {
        auto result = std::make_shared<rs232::capture::RecordResult>();
        try {
            *result = rs232::capture::record(
                options,
                [this, work, job](const rs232::capture::RecordProgress &progress) {
                    const int permille = static_cast<int>(progress.share * 1000.0);
                    const bool moved = job->lastPermille.exchange(permille) != permille;
                    const bool waitingChanged =
                        job->lastWaiting.exchange(progress.waiting) != progress.waiting;
                    // Posting only on a permille step or a change of the waiting state bounds the
                    // posts to about a thousand, however often the recorder reports.
                    if (!moved && !waitingChanged)
                        return;
                    // A post that arrives after the recording was cancelled or replaced is
                    // dropped.
                    work->post([this, job, progress] {
                        if (m_job == job)
                            progressed(progress);
                    });
                },
                &job->control);
        } catch (const std::bad_alloc &) {
            // The value is cleared so that the result tests false and the out-of-memory problem is
            // shown.
            result->value.reset();
            result->error = {RecordProblem::OutOfMemory, {}};
        }
        return [this, job, result] {
            // A recording cancelled tells nothing; the device is free for the next one.
            if (m_job != job) {
                // The dialog still refreshes its controls, because busy now drops and the start
                // button can come back.
                updateControls();
                return;
            }
            m_job.reset();
            recordingEnded(*result);
        };
    },
                [this, job](std::exception_ptr thrown) {
                    // An exception that escapes the recorder is worded as an interrupted
                    // acquisition, except running out of memory.
                    if (m_job != job) {
                        updateControls();
                        return;
                    }
                    m_job.reset();
                    rs232::capture::RecordResult failed;
                    try {
                        std::rethrow_exception(thrown);
                    } catch (const std::bad_alloc &) {
                        failed.error = {RecordProblem::OutOfMemory, {}};
                    } catch (const std::exception &e) {
                        failed.error = {RecordProblem::AcquisitionFailed, e.what()};
                    } catch (...) {
                        failed.error = {RecordProblem::AcquisitionFailed, {}};
                    }
                    recordingEnded(failed);
                });
}

void RecordDialog::stop()
{
    if (!m_job)
        return;
    // The worker ends the recording and keeps what it has so far; recordingEnded follows as usual.
    m_job->control = RecordControl::Stop;
    m_status->setText(tr("Leállítás…"));
    // updateControls keeps this button disabled as well, because it enables it only while the
    // control is Run.
    m_stopButton->setEnabled(false);
}

void RecordDialog::reject()
{
    // Closing throws away the recording under way; the worker ends it in the background.
    if (m_job) {
        // m_job is reset so the worker's follow-up sees a stale job and stays silent. The folder
        // is released by the dialog, but the job's copy keeps it until the worker is done.
        m_job->control = RecordControl::Cancel;
        m_job.reset();
        m_folder.reset();
    }
    m_progress->setValue(0);
    m_status->clear();
    updateControls();
    QDialog::reject();
}

void RecordDialog::progressed(const rs232::capture::RecordProgress &progress)
{
    // The share is clamped, so a report slightly outside 0..1 still fits the bar's 0..1000 range.
    m_progress->setValue(static_cast<int>(std::clamp(progress.share, 0.0, 1.0) * 1000.0));
    m_status->setText(progress.waiting
                          ? tr("Várakozás az első lefutó élre…")
                          : tr("Felvétel: %1 minta").arg(groupedNumber(double(progress.samples))));
}

void RecordDialog::recordingEnded(const rs232::capture::RecordResult &result)
{
    m_progress->setValue(0);
    m_status->clear();
    updateControls();
    // The folder is taken from the dialog here. On success it goes to the receiver of recorded; on
    // failure it is dropped when this method returns.
    std::shared_ptr<QTemporaryDir> folder = std::move(m_folder);
    m_folder.reset();
    if (!result) {
        m_platform.showMessage(Platform::MessageKind::Error, recordFailureMessage(result.error));
        return;
    }
    // A device that ends early (a buffer's worth after a trigger) leaves a recording shorter than asked:
    // it is shown all the same, and the user is told by how much.
    const rs232::capture::Recording &got = *result.value;
    // Example: asked for 1 000 000 samples, the device sent 65 536. The warning names both
    // numbers, and the recording is used anyway.
    if (got.endedShort())
        m_platform.showMessage(Platform::MessageKind::Warning,
                               tr("A felvétel rövidebb a kértnél: az eszköz csak %1 mintát küldött a kért %2 "
                                  "helyett.")
                                   .arg(groupedNumber(double(got.samples)), groupedNumber(double(got.asked))));
    // The dialog is accepted before the signal is emitted, so the receiver sees it already closed.
    QDialog::accept();
    // The receiver gets the folder's ownership along with the path. The temporary folder lasts as
    // long as someone holds it.
    Q_EMIT recorded(std::move(folder), m_path, m_channelName);
}

void RecordDialog::updateControls()
{
    const bool recording = m_job != nullptr;
    // A recording thrown away may still be ending: the device is free again only after it.
    const bool idle = !recording && !busy();
    // The settings are frozen while a recording runs, because the running job already holds a copy
    // of them.
    for (QWidget *w : {static_cast<QWidget *>(m_device), static_cast<QWidget *>(m_channel),
                       static_cast<QWidget *>(m_rate), static_cast<QWidget *>(m_duration)})
        w->setEnabled(!recording);
    // A typed argument, which matches no listed device, leaves the trigger to the user. A listed
    // device enables it only if it supports triggers.
    m_trigger->setEnabled(!recording &&
                          (m_device->currentIndex() < 0 || m_device->currentIndex() >= m_devices.size() ||
                           m_devices.at(m_device->currentIndex()).triggers));
    m_scanButton->setEnabled(!recording && !m_scanning);
    // Start needs no recording, no worker still ending and a non-empty device argument.
    m_startButton->setEnabled(idle && !driverArgument().isEmpty());
    // After Stop is pressed the control is no longer Run, so the button stays disabled until the
    // recording ends.
    m_stopButton->setEnabled(recording && m_job->control.load() == RecordControl::Run);
}
