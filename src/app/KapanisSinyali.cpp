#include "app/KapanisSinyali.h"

#include "app/AnaUnit.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

int g_boru[2] = {-1, -1};

extern "C" void sinyalGeldi(int sinyal)
{
    // Only async-signal-safe calls here.
    const unsigned char b = static_cast<unsigned char>(sinyal);
    [[maybe_unused]] const ssize_t n = ::write(g_boru[0], &b, 1);
}

sigset_t kapanisSinyalleri()
{
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGTERM);
    sigaddset(&s, SIGHUP);
    return s;
}

// Waits for the blocked signals for the whole life of the program and hands
// each one to the event loop as a byte on the pipe.
void bekleyiciBaslat()
{
    static bool basladi = false;
    if (basladi) return;
    sigset_t tutulan;
    sigemptyset(&tutulan);
    ::pthread_sigmask(SIG_BLOCK, nullptr, &tutulan);
    if (!sigismember(&tutulan, SIGTERM) || !sigismember(&tutulan, SIGHUP)) return;
    basladi = true;
    std::thread([] {
        const sigset_t s = kapanisSinyalleri();
        for (;;) {
            int sinyal = 0;
            if (::sigwait(&s, &sinyal) != 0) continue;
            sinyalGeldi(sinyal);
        }
    }).detach();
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

void KapanisSinyali::sinyalleriTut()
{
    const sigset_t s = kapanisSinyalleri();
    ::pthread_sigmask(SIG_BLOCK, &s, nullptr);
}

KapanisSinyali::KapanisSinyali(QObject* parent) : QObject(parent)
{
    if (g_boru[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_boru) != 0) return;
        ::fcntl(g_boru[0], F_SETFL, O_NONBLOCK);
    }
    m_bildirim = new QSocketNotifier(g_boru[1], QSocketNotifier::Read, this);
    connect(m_bildirim, &QSocketNotifier::activated, this, &KapanisSinyali::oku);
    // The handler stays for a signal that reaches a thread where it is not
    // blocked (a program that did not call sinyalleriTut()).
    kur();
    bekleyiciBaslat();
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
    // Open dialogs (the login window among them) end as with "VAZGEÇ", so
    // each one lets go of what it holds before the program detaches.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
    }
    // Ends the main loop and every modal loop open above it.
    QCoreApplication::exit(0);
}
