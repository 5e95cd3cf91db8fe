#include "Terazi.h"

#include "core/ScaleLine.h"

#include <QEventLoop>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSerialPort>
#include <QTimer>

Terazi::Terazi(QObject* parent) : QObject(parent) {}

QString Terazi::sistemAdi(const QString& portAdi)
{
#ifdef Q_OS_WIN
    return portAdi;
#else
    static const QRegularExpression com(QStringLiteral("^COM([0-9]+)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = com.match(portAdi.trimmed());
    if (m.hasMatch()) {
        const int n = m.captured(1).toInt();
        if (n >= 1) return QStringLiteral("/dev/ttyS") + QString::number(n - 1);
    }
    return portAdi.trimmed();
#endif
}

Terazi::Sonuc Terazi::oku(const QString& portAdi, int beklemeMs)
{
    Sonuc sonuc;
    if (m_okuyor) return sonuc; // a reading is already waiting; never two on one port
    m_okuyor = true;
    const auto bitis = qScopeGuard([this] { m_okuyor = false; });

    QSerialPort port;
    port.setPortName(sistemAdi(portAdi));
    port.setBaudRate(QSerialPort::Baud9600);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    if (!port.open(QIODevice::ReadOnly)) {
        sonuc.durum = Durum::BaglantiYok;
        return sonuc;
    }
    // Some devices (pseudo-terminals, adapters) have no modem lines; the
    // reading does not depend on them.
    port.setDataTerminalReady(false);
    port.setRequestToSend(false);
    port.clearError();
    // What the scale sent before the port was opened is not part of this reading.
    port.clear(QSerialPort::Input);

    QString alinan;
    std::optional<QString> kararli;
    QEventLoop dongu;
    auto oku = [&] {
        // Everything that has arrived is taken at once: a notification is
        // only raised for new data, so anything left behind would wait for
        // the scale's next line.
        alinan += QString::fromLatin1(port.readAll());
        kararli = ScaleLine::stableLine(alinan);
        if (kararli) dongu.quit();
    };
    QObject::connect(&port, &QSerialPort::readyRead, &dongu, oku);
    QObject::connect(&port, &QSerialPort::errorOccurred, &dongu, [&](QSerialPort::SerialPortError e) {
        // The device went away: nothing more will arrive.
        if (e == QSerialPort::ResourceError) dongu.quit();
    });
    QTimer sure;
    sure.setSingleShot(true);
    QObject::connect(&sure, &QTimer::timeout, &dongu, &QEventLoop::quit);
    sure.start(beklemeMs);
    oku();
    if (!kararli) dongu.exec();
    port.close();

    if (!kararli) {
        sonuc.durum = Durum::BilgiYok;
        return sonuc;
    }
    sonuc.satir = *kararli;
    const std::optional<double> kg = ScaleLine::weight(*kararli);
    if (!kg) {
        sonuc.durum = Durum::Okunamadi;
        return sonuc;
    }
    sonuc.kg = *kg;
    sonuc.durum = ScaleLine::saleable(*kg) ? Durum::Tamam : Durum::Gecersiz;
    return sonuc;
}
