#pragma once

#include "stock/ExcelAktarim.h"

#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QToolButton;
class SheetModel;
class TDM;

// "Excelden Veri Alma": loads products and stock counts from the first sheet
// of a workbook (.xls or .xlsx). The workbook is shown in the viewer; the
// column pickers say which sheet column holds what, the two row fields the
// range, and the group "Ürün varsa" what an existing product takes over.
// Rows that cannot be imported are listed after the import; the rest is
// imported.
class TExcelForm : public QDialog
{
    Q_OBJECT
public:
    explicit TExcelForm(TDM& dm, QWidget* parent = nullptr);
    ~TExcelForm() override;

    // Reads the workbook into the viewer; a Turkish warning and an empty
    // viewer when it cannot be read. The reading runs on a thread of its
    // own while the window shows the wait and stays drawn; "VAZGEÇ" (or Esc)
    // stops it.
    bool dosyaAc(const QString& yol);
    // The settings of the window as the import takes them.
    ExcelAktarim::Ayar ayar() const;
    // The result of the last import.
    const ExcelAktarim::Sonuc& sonuc() const { return m_sonuc; }

    // Replaces the file dialog (for tests).
    void setDosyaSecici(std::function<QString()> secici) { m_dosyaSecici = std::move(secici); }
    // Replaces the list of rows not imported (for tests); it is given the result.
    void setHataGosterici(std::function<void(const ExcelAktarim::Sonuc&)> g)
    {
        m_hataGosterici = std::move(g);
    }

    QLineEdit* DosyaEd = nullptr;
    QToolButton* DosyaBtn = nullptr;
    QLabel* OkunuyorLbl = nullptr;    // "Dosya okunuyor, lütfen bekleyiniz..", shown while reading
    QPushButton* VazgecBtn = nullptr; // stops the reading
    QTableView* Izgara = nullptr;
    QComboBox* BarkodCb = nullptr;
    QComboBox* StokAdiCb = nullptr;
    QComboBox* AlisCb = nullptr;
    QComboBox* SatisCb = nullptr;
    QComboBox* KdvCb = nullptr;
    QComboBox* BirimCb = nullptr;
    QComboBox* MiktarCb = nullptr;
    QSpinBox* IlkSatirEd = nullptr;
    QSpinBox* SonSatirEd = nullptr;
    QCheckBox* AdiGuncelleCb = nullptr;
    QCheckBox* AlisGuncelleCb = nullptr;
    QCheckBox* SatisGuncelleCb = nullptr;
    QRadioButton* EsitleRb = nullptr;
    QRadioButton* EkleRb = nullptr;
    QProgressBar* Ilerleme = nullptr;
    QPushButton* AktarBtn = nullptr;
    QPushButton* KapatBtn = nullptr;

public slots:
    void aktar();
    void reject() override;

private:
    void dosyaSec();
    void hatalariGoster(const ExcelAktarim::Sonuc& s);

    TDM& m_dm;
    SheetModel* m_model = nullptr;
    ExcelAktarim::Sonuc m_sonuc;
    std::function<QString()> m_dosyaSecici;
    std::function<void(const ExcelAktarim::Sonuc&)> m_hataGosterici;
    QWidget* m_ayarlar = nullptr;
    std::shared_ptr<std::atomic_bool> m_okumaDur; // set while a workbook is being read
};
