// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pages/stream/measurement_session.h"

#include "stream/measurement.h"
#include "ui/background_work.h"

#include <atomic>
#include <exception>
#include <new>

namespace {

// A line with fewer edges than this decodes in a few milliseconds: at once, without a worker.
constexpr std::size_t kQuickDecodeEdges = 50'000;

// What a job threw, as the model's failure: out of memory, or the exception's words.
rs232::Failure failureOf(std::exception_ptr thrown)
{
    try {
        std::rethrow_exception(thrown);
    } catch (const std::bad_alloc &) {
        return {rs232::Problem::OutOfMemory, {}};
    } catch (const std::exception &e) {
        return {rs232::Problem::None, e.what()};
    } catch (...) {
        return {rs232::Problem::None, {}};
    }
}

} // namespace

// A load under way: the worker watches its cancel flag between chunks.
struct MeasurementSession::Load
{
    std::atomic<bool> cancel{false};
    std::atomic<int> lastPermille{-2};
};

// A decoding or a detection under way: the worker watches its stop flag every few thousand frames.
struct MeasurementSession::Job
{
    std::atomic<bool> stop{false};
};

MeasurementSession::MeasurementSession(QObject *parent)
    : QObject(parent), m_loads(new BackgroundWork), m_decodes(new BackgroundWork),
      m_detections(new BackgroundWork)
{
}

MeasurementSession::~MeasurementSession()
{
    // Every job is stopped first, so that each worker's wait below is short.
    cancelLoad();
    stopJobs();
    delete m_loads;
    delete m_decodes;
    delete m_detections;
}

bool MeasurementSession::busy() const
{
    return m_loads->pending() + m_decodes->pending() + m_detections->pending() > 0;
}

void MeasurementSession::startLoad(const QString &path, const QString &channel)
{
    cancelLoad();
    auto load = std::make_shared<Load>();
    m_load = load;
    BackgroundWork *work = m_loads;
    const auto finish = [this, load, path, channel](std::shared_ptr<Loaded> loaded) {
        // A load that was cancelled or replaced tells nothing.
        if (m_load != load)
            return;
        m_load.reset();
        Q_EMIT loadFinished(path, channel, std::move(loaded));
    };
    m_loads->run(
        [this, work, load, path, channel, finish]() -> BackgroundWork::FollowUp {
            auto loaded = std::make_shared<Loaded>();
            rs232::capture::LoadOptions options;
            options.channel = channel.toStdString();
            options.progress = [this, work, load](double share) {
                const int permille = share < 0.0 ? -1 : static_cast<int>(share * 1000.0);
                if (load->lastPermille.exchange(permille) != permille)
                    work->post([this, load, share] {
                        if (m_load == load)
                            Q_EMIT loadProgress(share);
                    });
                return !load->cancel.load();
            };
            loaded->result = rs232::capture::loadCapture(path.toStdString(), options);
            // The rate is measured over the whole line here, off the GUI thread: on a long line it takes
            // longer than a frame of the window's.
            if (loaded->result && !load->cancel.load())
                loaded->estimate = rs232::detectRate(loaded->result->line);
            return [finish, loaded] { finish(loaded); };
        },
        [finish](std::exception_ptr thrown) {
            auto loaded = std::make_shared<Loaded>();
            const rs232::Failure failure = failureOf(thrown);
            loaded->result.error.problem = failure.problem == rs232::Problem::OutOfMemory
                                               ? rs232::capture::LoadProblem::TooLarge
                                               : rs232::capture::LoadProblem::Damaged;
            loaded->result.error.reason =
                failure.problem == rs232::Problem::OutOfMemory ? "the capture does not fit in memory" : failure.reason;
            loaded->result.error.detail = failure.reason;
            finish(loaded);
        });
}

void MeasurementSession::cancelLoad()
{
    if (!m_load)
        return;
    m_load->cancel = true;
    m_load.reset();
}

void MeasurementSession::open(const QString &path, rs232::capture::Capture capture,
                              rs232::Outcome<rs232::RateEstimate> estimate, const SavedSimulation &simulation)
{
    if (!m_simulation)
        m_simulation = simulation;
    stopJobs();
    m_path = path;
    m_estimate = std::move(estimate);
    m_capture = std::make_shared<const rs232::capture::Capture>(std::move(capture));
}

std::optional<MeasurementSession::SavedSimulation> MeasurementSession::close()
{
    cancelLoad();
    if (!m_capture)
        return std::nullopt;
    stopJobs();
    std::optional<SavedSimulation> saved = std::move(m_simulation);
    m_simulation.reset();
    m_capture.reset();
    m_estimate = {};
    m_path.clear();
    return saved;
}

void MeasurementSession::stopJobs()
{
    for (std::shared_ptr<Job> *job : {&m_decode, &m_detection}) {
        if (*job)
            (*job)->stop = true;
        job->reset();
    }
}

void MeasurementSession::decode(const rs232::ReceiverSettings &receiver)
{
    if (!m_capture)
        return;
    std::optional<double> measured;
    if (m_estimate)
        measured = m_estimate->measured;
    if (m_capture->line.edges.size() < kQuickDecodeEdges && m_decodes->pending() == 0) {
        rs232::Outcome<rs232::StreamRun> run = rs232::measurementRun(m_capture->line, receiver, measured);
        if (run)
            Q_EMIT decoded(std::make_shared<const rs232::StreamRun>(std::move(*run)));
        else
            Q_EMIT decodeFailed({run.problem, run.error});
        return;
    }
    // The decoding under way is for a setting already out of date: it stops, and this one follows it.
    if (m_decode)
        m_decode->stop = true;
    auto job = std::make_shared<Job>();
    m_decode = job;
    m_decodes->run(
        [this, capture = m_capture, receiver, measured, job]() -> BackgroundWork::FollowUp {
            auto run = std::make_shared<rs232::Outcome<rs232::StreamRun>>(
                rs232::measurementRun(capture->line, receiver, measured, &job->stop));
            return [this, run, job] {
                if (m_decode != job)
                    return;
                m_decode.reset();
                if (*run)
                    Q_EMIT decoded(std::make_shared<const rs232::StreamRun>(std::move(**run)));
                else
                    Q_EMIT decodeFailed({run->problem, run->error});
            };
        },
        [this, job](std::exception_ptr thrown) {
            if (m_decode != job)
                return;
            m_decode.reset();
            Q_EMIT decodeFailed(failureOf(thrown));
        });
}

bool MeasurementSession::setInverted(bool inverted)
{
    if (!m_capture || m_capture->inverted == inverted)
        return false;
    // A job under way keeps the capture it was given; its result is for the line as it was read, so it
    // is stopped and left unshown.
    stopJobs();
    auto flipped = std::make_shared<rs232::capture::Capture>(*m_capture);
    flipped->line = rs232::invertedLine(std::move(flipped->line));
    flipped->inverted = inverted;
    m_capture = std::move(flipped);
    return true;
}

void MeasurementSession::detectFraming(double bitTime)
{
    if (!m_capture)
        return;
    if (m_detection)
        m_detection->stop = true;
    auto job = std::make_shared<Job>();
    m_detection = job;
    using Detection = rs232::Outcome<rs232::FramingDetection>;
    m_detections->run(
        [this, capture = m_capture, bitTime, job]() -> BackgroundWork::FollowUp {
            auto found =
                std::make_shared<const Detection>(rs232::detectFraming(capture->line, bitTime, &job->stop));
            return [this, found, job] {
                if (m_detection != job)
                    return;
                m_detection.reset();
                Q_EMIT framingDetected(found);
            };
        },
        [this, job](std::exception_ptr thrown) {
            if (m_detection != job)
                return;
            m_detection.reset();
            const rs232::Failure failure = failureOf(thrown);
            Q_EMIT framingDetected(std::make_shared<const Detection>(Detection::fail(failure)));
        });
}
