#pragma once

#include "data/BackupRun.h"
#include "data/FbConnection.h"

#include <QDateTime>
#include <QLabel>
#include <QObject>
#include <QPointer>

class QThread;
class QWidget;

// The daily backup made by itself at the first start of a day: it runs on
// a thread of its own while the till keeps selling, and its outcome shows
// in a small notice at the foot of the main window that never takes the
// keyboard (the scanner keeps typing into the barcode line). A failure (a
// full disk, an unplugged second folder) stays until it is clicked.
class YedekOtomatik : public QObject
{
    Q_OBJECT
public:
    YedekOtomatik(const db::ConnectParams& params, QWidget* window);
    ~YedekOtomatik() override;

    // Starts acilistaBaslat a while after the window is up (a minute by
    // default), so that the opening of the till is not slowed by it.
    void acilistaPlanla(int gecikmeMs = 60000);
    // Starts the backup when the daily one is due at start; true when it did.
    bool acilistaBaslat(const QDateTime& now = QDateTime::currentDateTime());
    bool calisiyor() const { return m_thread != nullptr; }
    // Waits for a running backup to end (the program is closing).
    void bekle();
    const db::BackupRun::Result& sonuc() const { return m_sonuc; }
    // The notice shown, for the tests.
    QLabel* bildirim() const { return m_bildirim; }

signals:
    void bitti();

private:
    void bildir(const QString& metin, bool hata);
    void bitir();

    db::ConnectParams m_params;
    QWidget* m_window;
    QThread* m_thread = nullptr;
    db::BackupRun::Result m_sonuc;
    QPointer<QLabel> m_bildirim;
};
