// The loop's sleep on Linux: poll() over the watched descriptors plus an eventfd that posting
// threads write to wake the loop.
#include "platform/msg_loop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

class PollWaitBackend final : public WaitBackend {
public:
    PollWaitBackend() : m_wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
    ~PollWaitBackend() override {
        if (m_wakeFd >= 0)
            ::close(m_wakeFd);
    }
    PollWaitBackend(const PollWaitBackend&) = delete;
    PollWaitBackend& operator=(const PollWaitBackend&) = delete;

    int Wait(const int* fds, bool* ready, size_t count, int timeoutMs) override {
        m_polls.resize(count + 1);
        m_polls[0] = {m_wakeFd, POLLIN, 0};
        for (size_t i = 0; i < count; ++i)
            m_polls[i + 1] = {fds[i], POLLIN, 0};
        int rc = ::poll(m_polls.data(), m_polls.size(), timeoutMs);
        if (rc <= 0)
            return 0; // time-out, or a signal: the caller looks again either way
        if (m_polls[0].revents & POLLIN) {
            uint64_t drained;
            while (::read(m_wakeFd, &drained, sizeof drained) > 0) {
            }
        }
        int readable = 0;
        for (size_t i = 0; i < count; ++i) {
            // A descriptor in error or hung up counts as readable: its reader learns why.
            bool r = (m_polls[i + 1].revents & (POLLIN | POLLERR | POLLHUP | POLLNVAL)) != 0;
            ready[i] = r;
            readable += r ? 1 : 0;
        }
        return readable;
    }

    void Wake() override {
        uint64_t one = 1;
        ssize_t n;
        do {
            n = ::write(m_wakeFd, &one, sizeof one);
        } while (n < 0 && errno == EINTR);
    }

private:
    int m_wakeFd;
    std::vector<pollfd> m_polls;
};

} // namespace

std::unique_ptr<WaitBackend> MakePollWaitBackend() {
    return std::make_unique<PollWaitBackend>();
}

} // namespace platform
