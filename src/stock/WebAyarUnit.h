#pragma once

#include "stock/WebSorgu.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Web Sorgu Ayarları": where the online product database is and who signs
// in to it. The password field is masked and never shows the stored
// password; left empty it keeps the stored one. "Bağlantıyı Dene" tries the
// connection with the lookup's own time-outs and says whether it worked.
// "Kaydet" writes only the settings that were changed.
class TWebAyarForm : public QDialog
{
    Q_OBJECT
public:
    explicit TWebAyarForm(QWidget* parent = nullptr);

    // A button for a settings screen that opens this one.
    static QPushButton* dugme(QWidget* parent);

    // The settings as the fields give them; an empty password field gives
    // the stored password.
    WebAyarlari girilen() const;
    // "Bağlantıyı Dene": true when the server answered and let the user in.
    // The result is also shown in SonucLbl and in a message box.
    bool dene();
    // "Kaydet": writes what changed and closes; a warning and the screen
    // stays open when a value is wrong or a file cannot be written.
    void kaydet();

    QLineEdit* SunucuEd = nullptr;
    QSpinBox* PortEd = nullptr;
    QLineEdit* KullaniciEd = nullptr;
    QLineEdit* SifreEd = nullptr;
    QLineEdit* VeritabaniEd = nullptr;
    QPushButton* DeneBtn = nullptr;
    QPushButton* KaydetBtn = nullptr;
    QPushButton* VazgecBtn = nullptr;
    QLabel* SonucLbl = nullptr;

private:
    WebAyarlari m_kayitli;
};
