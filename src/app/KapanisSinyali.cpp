#include "app/KapanisSinyali.h"

#include "app/AnaUnit.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_boru[2] = {-1, -1};

extern "C" void sinyalGeldi(int sinyal)
{
    // Only async-signal-safe calls here.
    const unsigned char b = static_cast<unsigned char>(sinyal);
    [[maybe_unused]] const ssize_t n = ::write(g_boru[0], &b, 1);
}

void isleyiciKur(int sinyal, void (*isleyici)(int))
{
    struct sigaction sa = {};
    sa.sa_handler = isleyici;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(sinyal, &sa, nullptr);
}

} // namespace

KapanisSinyali::KapanisSinyali(QObject* parent) : QObject(parent)
{
    if (g_boru[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_boru) != 0) return;
        ::fcntl(g_boru[0], F_SETFL, O_NONBLOCK);
    }
    m_bildirim = new QSocketNotifier(g_boru[1], QSocketNotifier::Read, this);
    connect(m_bildirim, &QSocketNotifier::activated, this, &KapanisSinyali::oku);
    kur();
}

void KapanisSinyali::kur()
{
    isleyiciKur(SIGTERM, sinyalGeldi);
    isleyiciKur(SIGHUP, sinyalGeldi);
}

KapanisSinyali::~KapanisSinyali()
{
    isleyiciKur(SIGTERM, SIG_DFL);
    isleyiciKur(SIGHUP, SIG_DFL);
}

void KapanisSinyali::oku()
{
    unsigned char b = 0;
    if (::read(g_boru[1], &b, 1) != 1) return;
    emit geldi(int(b));
    if (m_ana) m_ana->sorusuzKapat();
    // Ends the main loop and every modal loop open above it.
    QCoreApplication::exit(0);
}
