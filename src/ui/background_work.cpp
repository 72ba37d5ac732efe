// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/background_work.h"

#include <QThread>

#include <utility>

BackgroundWork::BackgroundWork(QObject *parent) : QObject(parent) {}

BackgroundWork::~BackgroundWork()
{
    // Under the lock the stop flag is raised and the waiting jobs are moved out, so what they hold
    // is destroyed after the lock is released, at the end of the destructor.
    std::deque<Job> dropped;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stopping = true;
        dropped.swap(m_queue);
    }
    m_wake.notify_all();
    if (m_thread) {
        // The worker ends only after the job it is running returns; it then sees m_stopping and
        // leaves its loop.
        m_thread->wait();
        delete m_thread;
    }
}

void BackgroundWork::run(std::function<FollowUp()> work, Failed failed)
{
    // Counted on the calling thread before the job is queued; the matching decrement runs on this
    // object's thread, so run must be called there too.
    ++m_pending;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_queue.push_back({std::move(work), std::move(failed)});
    }
    if (!m_thread) {
        m_thread = QThread::create([this] { serve(); });
        m_thread->start();
    }
    m_wake.notify_one();
}

void BackgroundWork::serve()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            // The stop flag wins over queued jobs: once it is raised, no further job starts.
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        FollowUp followUp;
        std::exception_ptr failure;
        try {
            followUp = job.work();
        } catch (...) {
            failure = std::current_exception();
        }
        // What the work held goes here, before its answer is sent: an owner that sees the answer sees
        // the job's resources let go too.
        job.work = nullptr;
        QMetaObject::invokeMethod(
            this,
            [this, followUp = std::move(followUp), failure, failed = std::move(job.failed)] {
                // The count drops before the follow-up runs, so a follow-up that reads pending()
                // no longer counts its own job; an empty follow-up only decrements.
                --m_pending;
                if (failure) {
                    if (failed)
                        failed(failure);
                } else if (followUp) {
                    followUp();
                }
            },
            Qt::QueuedConnection);
    }
}

void BackgroundWork::post(FollowUp step)
{
    QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
}
