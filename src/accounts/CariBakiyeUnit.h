#pragma once

#include <QDialog>
#include <functional>

class QButtonGroup;
class QRadioButton;
class QWidget;
namespace db {
class Connection;
}

// The choice of the balance report "Cari Bakiye Raporu": which customers
// the list "CrBakiye" shows. secim() is -1 (no report) unless "Tamam" was
// pressed.
class TCariBakiyeForm : public QDialog
{
    Q_OBJECT
public:
    explicit TCariBakiyeForm(QWidget* parent = nullptr);

    QList<QRadioButton*> Secenekler;
    int secim() const { return m_secim; }
    void tamam();

    // The dialog, then the report of the choice in the preview.
    using ModalRunner = std::function<int(QDialog*)>;
    static void calistir(QWidget* parent, db::Connection& conn, const ModalRunner& runner = {});

private:
    QButtonGroup* m_grup = nullptr;
    int m_secim = -1;
};
