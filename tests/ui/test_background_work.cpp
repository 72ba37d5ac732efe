// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The worker behind the byte string page's loads, decodings and recordings: one thread for its jobs, an
// answer for every job (a failure too, out of memory included), and a quick end when its owner goes.

#include "ui/background_work.h"

#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <new>
#include <stdexcept>

class BackgroundWorkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void jobsRunOneAfterAnotherOnOneThread();
    void aJobThatThrowsEndsInItsFailureHandler();
    void destroyingStopsAtOnceAndAnswersNothingMore();
};

void BackgroundWorkTest::jobsRunOneAfterAnotherOnOneThread()
{
    BackgroundWork work;
    QList<int> order;
    QList<QThread *> threads;
    for (int i = 0; i < 5; ++i)
        work.run(
            [&threads]() -> BackgroundWork::FollowUp {
                QThread *here = QThread::currentThread();
                return [here, &threads] { threads.append(here); };
            },
            [](std::exception_ptr) { QFAIL("no job fails"); });
    for (int i = 0; i < 5; ++i)
        work.run([i, &order]() -> BackgroundWork::FollowUp { return [i, &order] { order.append(i); }; },
                 [](std::exception_ptr) {});
    QCOMPARE(work.pending(), 10);
    QTRY_COMPARE(work.pending(), 0);
    QCOMPARE(order, (QList<int>{0, 1, 2, 3, 4}));
    QCOMPARE(threads.size(), 5);
    QVERIFY(threads.front() != QThread::currentThread());
    QCOMPARE(threads.count(threads.front()), 5);
}

void BackgroundWorkTest::aJobThatThrowsEndsInItsFailureHandler()
{
    // Out of memory on the worker itself, and any other exception: the failure handler runs on this
    // thread with what was thrown, and the job's own state is let go before it does.
    BackgroundWork work;
    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> watch = held;
    QStringList failures;
    work.run([held = std::move(held)]() -> BackgroundWork::FollowUp { throw std::bad_alloc(); },
             [&failures, watch](std::exception_ptr thrown) {
                 QVERIFY(watch.expired());
                 try {
                     std::rethrow_exception(thrown);
                 } catch (const std::bad_alloc &) {
                     failures << QStringLiteral("out of memory");
                 } catch (...) {
                     failures << QStringLiteral("something else");
                 }
             });
    work.run([]() -> BackgroundWork::FollowUp { throw std::runtime_error("the file went away"); },
             [&failures](std::exception_ptr thrown) {
                 try {
                     std::rethrow_exception(thrown);
                 } catch (const std::exception &e) {
                     failures << QString::fromUtf8(e.what());
                 }
             });
    QTRY_COMPARE(work.pending(), 0);
    QCOMPARE(failures, (QStringList{QStringLiteral("out of memory"), QStringLiteral("the file went away")}));
}

void BackgroundWorkTest::destroyingStopsAtOnceAndAnswersNothingMore()
{
    // A job that runs until its stop flag is raised, and jobs queued behind it: raising the flag and
    // destroying the worker returns, and no answer comes afterwards.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    auto started = std::make_shared<std::atomic<bool>>(false);
    int answers = 0;
    {
        BackgroundWork work;
        work.run(
            [stop, started]() -> BackgroundWork::FollowUp {
                *started = true;
                while (!*stop)
                    QThread::yieldCurrentThread();
                return [] {};
            },
            [](std::exception_ptr) {});
        for (int i = 0; i < 3; ++i)
            work.run([&answers]() -> BackgroundWork::FollowUp { return [&answers] { ++answers; }; },
                     [&answers](std::exception_ptr) { ++answers; });
        QTRY_VERIFY(started->load());
        *stop = true;
    }
    QCoreApplication::processEvents();
    QCOMPARE(answers, 0);
}

QTEST_MAIN(BackgroundWorkTest)
#include "test_background_work.moc"
