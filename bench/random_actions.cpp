// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Random actions on the whole window, as a restless user makes them: a page or tab switched, a radio
// item picked, a spin edit stepped, a combo item chosen, a check box ticked, a button pressed. Each is
// timed from the action to its events handled and the window painted again, on the GUI thread, which is
// what a user waits for. Prints the slowest actions and the share over 50 ms.
//   QT_QPA_PLATFORM=offscreen build-release/bench/random_actions [actions] [seed]
#include "quiet_platform.h"
#include "ui/main_window.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

struct Timed
{
    double ms;    // wall clock
    double cpuMs; // the GUI thread's own processor time: what the action cost whatever else the machine did
    std::string what;
};

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::string nameOf(const QWidget *w)
{
    QString name = w->objectName();
    for (const QWidget *p = w->parentWidget(); name.isEmpty() && p; p = p->parentWidget())
        name = p->objectName();
    return (QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + name).toStdString();
}

// Buttons that leave the window for the desktop or a device: the recording dialog scans for devices.
bool leavesTheWindow(const QAbstractButton *button)
{
    const QString name = button->objectName();
    return name.contains(QLatin1String("record")) || name.contains(QLatin1String("help"));
}

template <typename T> std::vector<T *> usable(QWidget &root)
{
    std::vector<T *> found;
    for (T *w : root.findChildren<T *>())
        if (w->isVisible() && w->isEnabled())
            found.push_back(w);
    return found;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int actions = argc > 1 ? std::atoi(argv[1]) : 3000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u;
    QuietPlatform platform;
    MainWindow form(platform);
    form.resize(1440, 900);
    form.show();
    QApplication::processEvents();

    std::mt19937 random(seed);
    const auto pick = [&random](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    std::vector<Timed> times;
    times.reserve(static_cast<std::size_t>(actions));
    // An action with nothing to act on (no combo box on the page shown) is drawn again.
    for (int tries = 0; times.size() < static_cast<std::size_t>(actions) && tries < 100 * actions; ++tries) {
        QElapsedTimer timer;
        std::string what;
        timer.start();
        double cpuStart = threadCpuMs();
        switch (pick(6)) {
        case 0: {
            const std::vector<QTabWidget *> tabs = usable<QTabWidget>(form);
            if (tabs.empty())
                continue;
            QTabWidget *t = tabs[pick(tabs.size())];
            std::vector<int> visible;
            for (int k = 0; k < t->count(); ++k)
                if (t->isTabVisible(k))
                    visible.push_back(k);
            const int index = visible[pick(visible.size())];
            what = nameOf(t) + " tab " + std::to_string(index);
            timer.restart();
            cpuStart = threadCpuMs();
            t->setCurrentIndex(index);
            break;
        }
        case 1: {
            const std::vector<QRadioButton *> radios = usable<QRadioButton>(form);
            if (radios.empty())
                continue;
            QRadioButton *r = radios[pick(radios.size())];
            what = nameOf(r) + " " + r->text().toStdString();
            timer.restart();
            cpuStart = threadCpuMs();
            r->click();
            break;
        }
        case 2: {
            std::vector<QAbstractSpinBox *> spins = usable<QAbstractSpinBox>(form);
            std::erase_if(spins, [](const QAbstractSpinBox *s) { return s->isReadOnly(); });
            if (spins.empty())
                continue;
            QAbstractSpinBox *s = spins[pick(spins.size())];
            const int step = static_cast<int>(pick(21)) - 10;
            what = nameOf(s) + " by " + std::to_string(step);
            timer.restart();
            cpuStart = threadCpuMs();
            s->stepBy(step);
            break;
        }
        case 3: {
            std::vector<QComboBox *> combos = usable<QComboBox>(form);
            std::erase_if(combos, [](const QComboBox *c) { return c->count() == 0; });
            if (combos.empty())
                continue;
            QComboBox *c = combos[pick(combos.size())];
            const int index = static_cast<int>(pick(static_cast<std::size_t>(c->count())));
            what = nameOf(c) + " item " + std::to_string(index);
            timer.restart();
            cpuStart = threadCpuMs();
            c->setCurrentIndex(index);
            break;
        }
        case 4: {
            const std::vector<QCheckBox *> boxes = usable<QCheckBox>(form);
            if (boxes.empty())
                continue;
            QCheckBox *b = boxes[pick(boxes.size())];
            what = nameOf(b);
            timer.restart();
            cpuStart = threadCpuMs();
            b->click();
            break;
        }
        default: {
            std::vector<QPushButton *> buttons = usable<QPushButton>(form);
            std::erase_if(buttons, leavesTheWindow);
            if (buttons.empty())
                continue;
            QPushButton *b = buttons[pick(buttons.size())];
            what = nameOf(b);
            timer.restart();
            cpuStart = threadCpuMs();
            b->click();
            break;
        }
        }
        QApplication::processEvents();
        form.repaint();
        times.push_back({static_cast<double>(timer.nsecsElapsed()) / 1e6, threadCpuMs() - cpuStart, what});
    }
    const auto report = [&times](const char *by, double Timed::*figure) {
        std::sort(times.begin(), times.end(),
                  [figure](const Timed &a, const Timed &b) { return a.*figure > b.*figure; });
        const auto over =
            std::count_if(times.begin(), times.end(), [figure](const Timed &t) { return t.*figure > 50.0; });
        std::printf("by %s: over 50 ms: %ld; slowest (wall ms, GUI thread cpu ms):\n", by,
                    static_cast<long>(over));
        for (std::size_t k = 0; k < std::min<std::size_t>(8, times.size()); ++k)
            std::printf("%8.2f %8.2f  %s\n", times[k].ms, times[k].cpuMs, times[k].what.c_str());
    };
    std::printf("%zu actions, seed %u\n", times.size(), seed);
    report("wall clock", &Timed::ms);
    report("GUI thread cpu", &Timed::cpuMs);
    return 0;
}
