#pragma once

#include "reports/GunSonu.h"

#include <QDialog>

#include <functional>

class QPlainTextEdit;
class QPushButton;
class TDM;

// "Ara Rapor (X)": the figures of this till since its last close, read when
// the window opens and again with "Yenile"; nothing is changed. "Yazdır"
// prints them.
class TXRaporForm : public QDialog
{
    Q_OBJECT
public:
    using Yazdirici = std::function<void(QWidget* parent, const GunSonu::Baski&)>;
    TXRaporForm(TDM& dm, const QString& kasa, Yazdirici yazdirici, QWidget* parent = nullptr);

    void yenile();
    const GunSonu::Rapor& rapor() const { return m_rapor; }

    QPlainTextEdit* RaporEd = nullptr;
    QPushButton* YenileBtn = nullptr;
    QPushButton* YazdirBtn = nullptr;
    QPushButton* KapatBtn = nullptr;

private:
    GunSonu m_gunSonu;
    Yazdirici m_yazdirici;
    GunSonu::Rapor m_rapor;
};
