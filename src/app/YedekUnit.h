#pragma once

#include "data/Backup.h"
#include "data/BackupRun.h"
#include "data/FbConnection.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QThread;
class QTimer;

// The backup window shown when the program closes: a second after it is
// shown it backs the database up into Yedek beside the program, shows the
// server's lines as they come, checks the backup by restoring it into a
// temporary database, copies it to the second folder, prunes the old ones
// (see db::BackupRun), and closes itself when all that has ended.
// The backup runs on a thread of its own, so the window stays live. A failed
// backup closes the window and shows the server's error; the caller goes on
// to end the program either way.
class TYedekForm : public QDialog
{
    Q_OBJECT
public:
    explicit TYedekForm(const db::ConnectParams& params, QWidget* parent = nullptr);
    ~TYedekForm() override;

    // Controls, named as the window names them, for the tests.
    QPlainTextEdit* YedekMemo = nullptr;
    QTimer* Timer1 = nullptr;

    bool isRunning() const { return m_thread != nullptr; }
    // Whether the backup has ended without an error (read once the window has closed).
    bool succeeded() const { return m_finished && !m_failed; }
    // What the backup, its check and its copy came to.
    const db::BackupRun::Result& result() const { return m_result; }
    // The server's text when the backup failed.
    const QString& errorText() const { return m_error; }
    // The backup file as the machine that wrote it names it (once the window has closed).
    const QString& backupFile() const { return m_result.file; }
    // The server's lines shown so far.
    const QStringList& lines() const { return m_lines; }

    // Starts the backup at once (the timer calls it a second after showing).
    void startBackup();

signals:
    void lineArrived(const QString& line);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void appendLine(const QString& line);
    void finish();

    db::ConnectParams m_params;
    db::BackupRun::Result m_result;
    QThread* m_thread = nullptr;
    QStringList m_lines;
    QString m_error;
    bool m_shownOnce = false;
    bool m_finished = false;
    bool m_failed = false;
};
