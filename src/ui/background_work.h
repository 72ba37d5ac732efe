// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>

class QThread;

// Long work of one kind off the GUI thread: one worker thread, made on first use, that runs the jobs
// given to it one after another. A job returns what is to be done with its result, its follow-up, which
// then runs on this object's (the GUI) thread through its event queue. A job that throws instead gets its
// failure handler there, with what it threw: every job ends in one or the other, so its owner never waits
// for an answer that will not come. A job's own state (what its function holds) is let go on the worker
// before its follow-up is sent.
// Destroying the object drops the jobs not yet started and waits for the one running: work that can take
// long watches a stop flag its owner raises first, so that closing a window returns at once.
class BackgroundWork : public QObject
{
    Q_OBJECT

public:
    using FollowUp = std::function<void()>;
    using Failed = std::function<void(std::exception_ptr)>;

    explicit BackgroundWork(QObject *parent = nullptr);
    ~BackgroundWork() override;

    void run(std::function<FollowUp()> work, Failed failed);
    // From any thread: runs a step on this object's thread, while the object lives (progress reports).
    void post(FollowUp step);
    // Jobs given whose follow-up (or failure handler) has not run yet.
    int pending() const { return m_pending; }

private:
    struct Job
    {
        std::function<FollowUp()> work;
        Failed failed;
    };
    void serve();

    QThread *m_thread = nullptr;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Job> m_queue; // jobs not yet started
    bool m_stopping = false;
    int m_pending = 0; // on this object's thread only
};
