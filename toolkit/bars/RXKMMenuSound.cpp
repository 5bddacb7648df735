/*
 * Keeps one lazily built worker object and starts its thread on the first sound request, under a
 * lock. Later requests skip the lock and just overwrite an atomic word, so the last writer wins.
 * The object's destructor at process exit asks the thread to stop and waits for it.
 */
#include "toolkit/bars/RXKMMenuSound.h"

#include "platform/shell/Sound.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

BOOL CRXKMMenuSound::m_bEnableSounds = TRUE;

namespace {

constexpr int kNotStarted = -2;
constexpr auto kPollInterval = std::chrono::milliseconds(5);

class SoundWorker {
public:
    ~SoundWorker() { Join(); }

    void Request(int kind) {
        if (m_request.load() != kNotStarted) {
            m_request.store(kind);
            return;
        }
        if (kind == CRXKMMenuSound::Stop) {
            return;
        }
        const std::lock_guard<std::mutex> guard(m_startLock);
        // Checked again under the lock: two callers can both have seen kNotStarted above, and
        // assigning a second thread to a joinable m_thread would terminate the process.
        if (m_request.load() != kNotStarted) {
            m_request.store(kind);
            return;
        }
        m_request.store(CRXKMMenuSound::Idle);
        try {
            m_thread = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            // The request is lost; the next one tries again.
            m_request.store(kNotStarted);
            return;
        }
        m_request.store(kind);
    }

    bool Started() const { return m_request.load() != kNotStarted; }

private:
    void Run() {
        for (;;) {
            // Taken before playing, so a request written while a sound plays is kept.
            const int kind = m_request.exchange(CRXKMMenuSound::Idle);
            if (kind == CRXKMMenuSound::Stop) {
                m_request.store(CRXKMMenuSound::Stop);
                PlaySoundW(nullptr, nullptr, SND_PURGE);
                return;
            }
            if (kind == CRXKMMenuSound::MenuCommand || kind == CRXKMMenuSound::MenuPopup) {
                // Without SND_ASYNC the call lasts as long as the sound, so if 1 and then 2 are
                // requested meanwhile, only 2 plays next.
                PlaySoundW(kind == CRXKMMenuSound::MenuCommand ? L"MenuCommand" : L"MenuPopup",
                           nullptr, SND_ALIAS | SND_NOWAIT | SND_NODEFAULT);
            }
            std::this_thread::sleep_for(kPollInterval);
        }
    }

    void Join() {
        // Still true after a stop request ended Run, as a finished thread stays joinable until
        // joined; destroying it unjoined would terminate the process.
        if (m_thread.joinable()) {
            m_request.store(CRXKMMenuSound::Stop);
            m_thread.join();
        }
    }

    std::atomic<int> m_request{kNotStarted};
    std::mutex m_startLock;
    std::thread m_thread;
};

SoundWorker& Worker() {
    static SoundWorker worker;
    return worker;
}

} // namespace

void CRXKMMenuSound::Request(int nSound) {
    if (m_bEnableSounds) {
        Worker().Request(nSound);
    }
}

BOOL CRXKMMenuSound::IsWorkerStarted() {
    return Worker().Started();
}
