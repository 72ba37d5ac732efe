// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "capture/capture.h"
#include "stream/framing_detect.h"
#include "stream/rate.h"
#include "stream/stream_run.h"
#include "ui/pages/stream/stream_page_settings.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class BackgroundWork;

// The byte string page's measurement: the capture shown, the rate told from its pulses, its decoding by
// the receiver set on the page, and the simulation as it stood when the first capture was opened, to go
// back to. Captures are read, long lines decoded and framings told on workers, one for each kind of job;
// the session reports by signals on the GUI thread. A new request of a kind stops the one under way (the
// last setting wins at once), and every job ends with its signal, a failure too. Destroying the session
// stops every job and returns at once. No widgets: the page shows what it tells.
class MeasurementSession : public QObject
{
    Q_OBJECT

public:
    // The simulation the page returns to.
    struct SavedSimulation
    {
        std::shared_ptr<const rs232::StreamRun> run;
        StreamPageSettings settings;
        double from = 0.0, to = 0.0; // the chart's window
    };
    // What a load gives: the capture or why not, and the rate measured over its whole line on the worker.
    struct Loaded
    {
        rs232::capture::LoadResult result;
        rs232::Outcome<rs232::RateEstimate> estimate;
    };

    explicit MeasurementSession(QObject *parent = nullptr);
    ~MeasurementSession() override;

    bool isOpen() const { return m_capture != nullptr; }
    bool loading() const { return m_load != nullptr; }
    // A load, a decoding or a detection is under way, or its result has not been told yet.
    bool busy() const;

    // Starts reading the capture at path (the channel named: its name or position; empty: the reader's
    // choice); a load under way is cancelled, the last request wins. loadFinished follows, on this thread.
    void startLoad(const QString &path, const QString &channel);
    void cancelLoad();
    // Shows a capture that a load gave, with the rate measured of it. The simulation is kept the first time
    // only: opening another capture while measuring keeps the one saved then.
    void open(const QString &path, rs232::capture::Capture capture, rs232::Outcome<rs232::RateEstimate> estimate,
              const SavedSimulation &simulation);
    // Ends the measurement (and a load or decoding under way) and hands back the simulation saved when it
    // began.
    std::optional<SavedSimulation> close();

    const QString &path() const { return m_path; }
    const rs232::capture::Capture &capture() const { return *m_capture; }
    const std::optional<rs232::RateEstimate> &estimate() const { return m_estimate.value; }
    // Why the line's rate could not be told (None when it was).
    rs232::Problem rateProblem() const { return m_estimate.problem; }

    // Reads the capture with the receiver given: at once for a short line while no decoding runs, else on
    // the worker; a decoding under way is stopped and its result left unshown. decoded or decodeFailed
    // follows.
    void decode(const rs232::ReceiverSettings &receiver);

    // Reads the capture's line inverted or not from now on (a decoding follows with decode). False when
    // it already was.
    bool setInverted(bool inverted);
    // Tells the capture's framing at the bit time given (microseconds), on the worker: framingDetected
    // follows, unless the capture changed or another detection was asked for meanwhile.
    void detectFraming(double bitTime);

Q_SIGNALS:
    void loadProgress(double share); // 0..1, or -1 when the size is not known
    void loadFinished(const QString &path, const QString &channel, std::shared_ptr<Loaded> loaded);
    void decoded(std::shared_ptr<const rs232::StreamRun> run);
    // Why the capture could not be decoded, as the model tells it (the page words it).
    void decodeFailed(const rs232::Failure &failure);
    void framingDetected(std::shared_ptr<const rs232::Outcome<rs232::FramingDetection>> found);

private:
    struct Load;
    struct Job; // a decoding or a detection: its stop flag
    // Stops the decoding and the detection under way; their results are left unshown.
    void stopJobs();

    BackgroundWork *m_loads = nullptr;
    BackgroundWork *m_decodes = nullptr;
    BackgroundWork *m_detections = nullptr;
    std::shared_ptr<Load> m_load; // the load under way
    QString m_path;
    std::shared_ptr<const rs232::capture::Capture> m_capture; // shared with the jobs under way
    rs232::Outcome<rs232::RateEstimate> m_estimate;           // no value when the line's rate cannot be told
    std::optional<SavedSimulation> m_simulation;
    std::shared_ptr<Job> m_decode;    // the decoding whose result is to be shown
    std::shared_ptr<Job> m_detection; // the detection whose result is to be shown
};
