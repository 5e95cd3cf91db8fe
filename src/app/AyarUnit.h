#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

// "Ayarlar - Sabit Tanımlar": the sales settings of this till
// (IniFile/Ayarlar.ini). Shows the stored values with the screen's own
// defaults; "Tamam" (or F2) writes the nine keys and closes, any other way of
// closing writes nothing. The main window loads the settings again after it.
class TAyarForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAyarForm(QWidget* parent = nullptr);

    // Makes "Bölüm Tanımlama" usable: the button then calls open with this
    // screen as the parent of the department definitions.
    void setBolumTanimlama(std::function<void(QWidget* parent)> open);

    // Controls, named by their role, for the tests.
    QSpinBox* KurusEd = nullptr;
    QSpinBox* PortNoEd = nullptr;
    QComboBox* AdetCb = nullptr;
    QCheckBox* ParaUstuCb = nullptr;
    QCheckBox* OtoYazCb = nullptr;
    QComboBox* YaziciCb = nullptr;
    QCheckBox* OnizlemeCb = nullptr;
    QCheckBox* AyriCb = nullptr;
    QCheckBox* BolumCb = nullptr;
    QPushButton* BolumTanimBtn = nullptr;
    QPushButton* TamamBtn = nullptr;

    // "Tamam": writes the settings and closes; a warning and the screen
    // stays open when the file cannot be written.
    void kaydet();

private:
    void doldur();

    std::function<void(QWidget*)> m_bolumTanimlama;
};
