// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/sigrok_context.h"

#include <libsigrok/libsigrok.h>

#include <cstdio>

namespace rs232::capture {

namespace {

// The log of the job running on this thread, if any.
thread_local SigrokLog *t_log = nullptr;

// libsigrok's one log handler: each message to the log of the thread that logs it.
int passOn(void *, int level, const char *format, va_list args) noexcept
{
    SigrokLog *log = t_log;
    if (!log)
        return SR_OK;
    char buffer[512];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    log->take(level, buffer);
    return SR_OK;
}

// Starts libsigrok when constructed and ends it when static objects are destroyed at exit; its log
// handler goes with it.
class SigrokContext
{
public:
    SigrokContext()
    {
        sr_log_callback_set(&passOn, nullptr);
        if (sr_init(&m_context) != SR_OK)
            m_context = nullptr;
    }
    ~SigrokContext()
    {
        if (m_context)
            sr_exit(m_context);
        sr_log_callback_set_default();
    }
    SigrokContext(const SigrokContext &) = delete;
    SigrokContext &operator=(const SigrokContext &) = delete;

    sr_context *get() const { return m_context; }

private:
    sr_context *m_context = nullptr;
};

} // namespace

sr_context *sigrokContext()
{
    // A function-local static is initialised once, the first caller running the constructor while
    // any other waits for it.
    static SigrokContext context;
    return context.get();
}

SigrokLog::SigrokLog() : m_outer(t_log)
{
    // The handler is installed with the context: made here, before the first message can come.
    (void)sigrokContext();
    t_log = this;
}

SigrokLog::~SigrokLog()
{
    t_log = m_outer;
}

std::string SigrokLog::said() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_firstError.empty() ? m_lastWarning : m_firstError;
}

bool SigrokLog::errorSaid() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return !m_firstError.empty();
}

void SigrokLog::clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_firstError.clear();
    m_lastWarning.clear();
}

std::string SigrokLog::saidOr(int code) const
{
    std::string text = said();
    return text.empty() ? std::string(sr_strerror(code)) : text;
}

void SigrokLog::take(int level, const char *message) noexcept
{
    try {
        std::lock_guard<std::mutex> lock(m_lock);
        if (level <= SR_LOG_ERR && m_firstError.empty())
            m_firstError = message;
        else if (level == SR_LOG_WARN)
            m_lastWarning = message;
    } catch (...) {
        // A message that cannot be kept is left out; the work goes on.
    }
}

ThreadMainContext::ThreadMainContext() : m_context(g_main_context_new())
{
    g_main_context_push_thread_default(m_context);
}

ThreadMainContext::~ThreadMainContext()
{
    g_main_context_pop_thread_default(m_context);
    g_main_context_unref(m_context);
}

} // namespace rs232::capture
