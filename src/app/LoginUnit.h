#pragma once

#include "core/Session.h"
#include "core/SettingsClient.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;
class TDM;

// The splash and login window: waits a second on the splash, makes the data
// module, connects to the database named by Client.Ini, fills the cashier
// list and checks the cashier's name and password. Also offers the schema
// upgrade ("Versiyon Geçiş İşlemi").
class TLoginForm : public QDialog
{
    Q_OBJECT
public:
    explicit TLoginForm(QWidget* parent = nullptr);
    ~TLoginForm() override;

    const Session& session() const { return m_session; }
    // The data module made at start-up; the caller takes it over after a login.
    TDM* takeDataModule();
    TDM* dataModule() const { return m_dm; }

    // Controls, named as the window names them, for the tests.
    QComboBox* KasiyerCb = nullptr;
    QLineEdit* SifreEd = nullptr;
    QPushButton* KapatBtn = nullptr;
    QPushButton* VazgecBtn = nullptr;
    QPushButton* GecisBtn = nullptr;
    QLabel* GecLb = nullptr;
    QLabel* SurumLb = nullptr;
    QProgressBar* Progress = nullptr;
    QStackedWidget* Pages = nullptr;

    // Runs the connection steps at once (the timer calls it after a second).
    void connectNow();
    void loginCheck();
    void runUpgrade();

protected:
    void showEvent(QShowEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    void setProgress(int value);
    void fail(const QString& message);
    bool firstStart(const QString& databasePath);
    void message(const QString& text);

    TDM* m_dm = nullptr;
    QTimer* m_timer = nullptr;
    Session m_session;
    // Client.Ini, read once: the database location and the F9 account.
    ClientSettings m_client;
    bool m_connected = false;
    bool m_started = false;
    QLabel* m_hint = nullptr;
};
